#pragma once
// Shared by the writer and launch suites: saving through the "Save File" window and the files that
// the in-memory main window's valid settings give.
#include "memory_main_form.h"
#include "core/ui/save_file_dialog.h"
#include "test_env.h"
#include "test_fake_wine.h"
#include "test_mount_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace test {

// An empty folder for the chosen-folder writer, under the test's root.
inline QString outFolder(const TestEnv &env)
{
    QString folder = env.root() + QStringLiteral("/out");
    QDir().mkpath(folder);
    return folder;
}

// "Save Here" into a folder.
inline void saveInto(core::SaveFileDialog &window, const QString &folder)
{
    window.folderEdit->setText(folder);
    QTest::mouseClick(window.saveHereButton, Qt::LeftButton);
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

}   // namespace test
