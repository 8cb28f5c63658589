#pragma once
// Shared by the writer and launch suites: a main window made of bare controls and the files it
// writes.
#include "core/advanced_options_host.h"
#include "core/main_controls.h"
#include "core/save_file_window.h"
#include "test_env.h"
#include "../platform/test_fake_wine.h"
#include "../platform/test_mount_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace test {

struct Bare_Form1 {
    QWidget form;
    QLineEdit *Text1 = new QLineEdit(&form);
    QComboBox *Combo1 = new QComboBox(&form);
    QLineEdit *Text2 = new QLineEdit(&form);
    QLineEdit *Text3 = new QLineEdit(&form);
    QLineEdit *Text4 = new QLineEdit(&form);
    QLineEdit *Text5 = new QLineEdit(&form);
    QListWidget *List1 = new QListWidget(&form);
    core::Form7_Host form7{&form};
    core::Main_Controls controls;

    Bare_Form1()
    {
        Combo1->setEditable(true);
        Combo1->addItems({QStringLiteral("True"), QStringLiteral("False")});
        controls.Form1 = &form;
        controls.Text1 = Text1;
        controls.Combo1 = Combo1;
        controls.Text2 = Text2;
        controls.Text3 = Text3;
        controls.Text4 = Text4;
        controls.Text5 = Text5;
        controls.List1 = List1;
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

// An empty folder for the chosen-folder writer, under the test's root.
inline QString outFolder(const Test_Env &env)
{
    const QString folder = env.root() + QStringLiteral("/out");
    QDir().mkpath(folder);
    return folder;
}

// "Save Here" into a folder.
inline void saveInto(core::Form6 &window, const QString &folder)
{
    window.Text1->setText(folder);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
}

// The file of the seven-line minimal file from the chosen-folder writer, for fillValid().
inline QByteArray chosenMinimalFile()
{
    return "sv_name Lan\r\nsv_public True\r\nsv_maxplayers 8\r\nsv_password \r\nsv_rcon_password \r\n"
           "sv_mapcycle_timeout 10\r\nsv_mapcycle_add bloodgulch \"ctf\"\r\n"
           "sv_mapcycle_add sidewinder \"slayer\"\r\nsv_mapcycle_begin\r\n";
}
inline QByteArray defaultMinimalFile()
{
    return "sv_name Lan\r\nsv_public 1\r\nsv_maxplayers 8\r\n"
           "sv_mapcycle_timeout 10\r\nsv_mapcycle_add bloodgulch \"ctf\"\r\n"
           "sv_mapcycle_add sidewinder \"slayer\"\r\nsv_mapcycle_begin\r\n";
}

} // namespace test
