#pragma once
#include "platform/dialogs.h"

namespace platform {

// The real boxes: Qt boxes titled with the application title below, text shown plain; the file
// choosers are the system's own where it has one (Windows), Qt's elsewhere.
class QtDialogs final : public Dialogs {
public:
    using Dialogs::message;
    Answer message(QWidget *parent, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer) override;
    Answer questionNeedingRights(QWidget *parent, const QString &text) override;
    QString input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial) override;
    QString openFile(QWidget *parent, const FileChoice &choice) override;
    QStringList openFiles(QWidget *parent, const FileChoice &choice) override;
    void endProgram(int exitCode) override;
    void prepare(QWidget *parent) override;
};

// Makes the Qt boxes the program's default ones; every program calls it first thing.
void installQtDialogs();

}   // namespace platform
