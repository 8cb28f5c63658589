#include "platform/ui/qt_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

namespace platform {

Answer QtDialogs::message(QWidget *parent, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    QMessageBox box(parent);
    box.setWindowTitle(applicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

QString QtDialogs::input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initial);
    box.setInputMode(QInputDialog::TextInput);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString QtDialogs::openFile(QWidget *parent, const FileChoice &choice)
{
    return QFileDialog::getOpenFileName(parent, choice.title, choice.folder, choice.filter);
}

QStringList QtDialogs::openFiles(QWidget *parent, const FileChoice &choice)
{
    return QFileDialog::getOpenFileNames(parent, choice.title, choice.folder, choice.filter);
}

void QtDialogs::endProgram(int exitCode) { endProcess(exitCode); }

void installQtDialogs()
{
    static QtDialogs real;
    setDefaultDialogs(&real);
}

}   // namespace platform
