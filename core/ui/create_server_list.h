#pragma once
#include "core/init_writer.h"
#include "core/main_form.h"

class QWidget;

namespace core {
// The main window's "Create Server List" button: the checks, the question, then writeInitFile.
void createServerList(MainForm &form);
// Writes init.txt into the game folder, or through the "Save File" window into a chosen one, and
// then offers to start the server.
void writeInitFile(MainForm &form);
// What both writers do with the file they chose: check what this writer writes, refuse a file
// larger than the reader takes, then write it whole. Every refusal and failure is shown in a box
// over parent (a refused value moves the focus to its box); gives whether the file was written.
bool writeInitFileTo(const ServerSettings &settings, Writer writer, const QString &hostPath, MainForm &form,
                     QWidget *parent);
}   // namespace core
