#pragma once
// The main window's map controls as bare widgets, for the handlers that act on them.
#include "core/main_controls.h"
#include "platform/file_controls.h"
#include "test_env.h"

#include <QComboBox>
#include <QListWidget>
#include <QSettings>
#include <QStringList>
#include <QWidget>

namespace test {

// The settings store is looked up once per process; point it at this sandbox's configuration
// folder so that a value kept by one test is not seen by the next.
struct Store_Env : Test_Env {
    Store_Env() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir()); }
};

struct Map_Controls {
    QWidget form;
    QComboBox *combo2 = new QComboBox(&form);
    QComboBox *combo3 = new QComboBox(&form);
    QListWidget *list1 = new QListWidget(&form);
    platform::File_List *file1 = new platform::File_List(QStringLiteral("*.map"), &form);
    core::Main_Controls controls;

    Map_Controls()
    {
        combo2->setEditable(true);
        combo3->setEditable(true);
        controls.Form1 = &form;
        controls.Combo2 = combo2;
        controls.Combo3 = combo3;
        controls.List1 = list1;
        controls.File1 = file1;
    }
};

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
