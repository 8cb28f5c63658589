/*
 * Builds a parentless form with its child widgets and hands their addresses to a
 * core::Main_Controls, so code under test can read and change them as it would in the real window.
 * A test constructs BareMainForm, may call fillValid, passes on controls, and reads lists back
 * with items and rows. The pointers in controls are valid only while the struct lives.
 */
#pragma once
// The main window's controls as bare widgets, for the handlers and windows that act on a
// Main_Controls: no main window, no menus, nothing shown.
#include "core/advanced_options_host.h"
#include "core/main_controls.h"
#include "platform/file_controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

namespace test {

struct BareMainForm {
    // Must stay the first member: the widgets below take it as parent while they are initialized,
    // and it deletes them when it is destroyed.
    QWidget form;
    QLineEdit *Text1 = new QLineEdit(&form);
    QComboBox *Combo1 = new QComboBox(&form);
    QLineEdit *Text2 = new QLineEdit(&form);
    QLineEdit *Text3 = new QLineEdit(&form);
    QLineEdit *Text4 = new QLineEdit(&form);
    QLineEdit *Text5 = new QLineEdit(&form);
    QComboBox *Combo2 = new QComboBox(&form);
    QComboBox *Combo3 = new QComboBox(&form);
    QListWidget *List1 = new QListWidget(&form);
    platform::FileList *File1 = new platform::FileList(QStringLiteral("*.map"), &form);
    core::AdvancedOptionsHost form7{&form};
    core::Main_Controls controls;

    BareMainForm()
    {
        for (QComboBox *box : {Combo1, Combo2, Combo3})
            box->setEditable(true);
        // Filling the empty box also selects its first entry, so Combo1 starts at True.
        Combo1->addItems({QStringLiteral("True"), QStringLiteral("False")});
        controls.window = &form;
        controls.Text1 = Text1;
        controls.Combo1 = Combo1;
        controls.Text2 = Text2;
        controls.Text3 = Text3;
        controls.Text4 = Text4;
        controls.Text5 = Text5;
        controls.Combo2 = Combo2;
        controls.Combo3 = Combo3;
        controls.List1 = List1;
        controls.File1 = File1;
        controls.form7 = &form7;
    }
    // Settings that pass every check: a name, 8 players and two rotation entries.
    void fillValid()
    {
        Text1->setText(QStringLiteral("Lan"));
        Text2->setText(QStringLiteral("8"));
        List1->addItems({QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")});
    }
};

// Lists the entries only; text typed into an editable box without being added is not included.
inline QStringList items(const QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result.append(box->itemText(i));
    return result;
}

inline QStringList rows(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->text());
    return result;
}

} // namespace test
