#include "update/programs.h"
#include "update/release_version.h"
#include "update/ui/updater_window.h"

#include "platform/ui/app_fonts.h"
#include "platform/ui/program_activation.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/dialogs.h"
#include "platform/instance/instance_lock.h"
#include "platform/instance/window_activation.h"

#ifdef UPDATE_TEST_OVERRIDES
#include "box_log_dialogs.h"

#include <QFile>
#endif

#include <QApplication>
#include <QPushButton>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installQtDialogs();
    QApplication::setApplicationName(QStringLiteral("update"));
    // The boxes' title; the display name stays unset, or it would be added to the window's caption.
    platform::setApplicationTitle(QStringLiteral("Update"));
    platform::loadWindowFonts();
    QApplication::setApplicationVersion(update::programs::updaterVersion());

    update::UpdaterConfig config = update::UpdaterConfig::built();
    bool pressCheck = false;
#ifdef UPDATE_TEST_OVERRIDES
    // Only the test build has these hooks; the shipped program shows its boxes to its user and
    // takes its address, key and limits as built. Read once, here: a test's answers for the boxes
    // (see tests/support/box_log_dialogs.h).
    const auto boxScript = test::BoxLogDialogs::installFromEnvironment();
    if (qEnvironmentVariableIsSet("UPDATE_TEST_MANIFEST_ADDRESS"))
        config.makerWebAddress = qEnvironmentVariable("UPDATE_TEST_MANIFEST_ADDRESS");
    if (qEnvironmentVariableIsSet("UPDATE_TEST_PUBLIC_KEY"))
        config.publicKey = qgetenv("UPDATE_TEST_PUBLIC_KEY");
    if (qEnvironmentVariableIsSet("UPDATE_TEST_MAIN_PROGRAM"))
        config.mainProgramName = qEnvironmentVariable("UPDATE_TEST_MAIN_PROGRAM");
    if (qEnvironmentVariableIsSet("UPDATE_TEST_STALL_MS"))
        config.stallMs = qEnvironmentVariableIntValue("UPDATE_TEST_STALL_MS");
    if (qEnvironmentVariableIsSet("UPDATE_TEST_CLOSE_WAIT_MS"))
        config.closeWaitMs = qEnvironmentVariableIntValue("UPDATE_TEST_CLOSE_WAIT_MS");
    if (const auto shipped = update::parseDotted(qEnvironmentVariable("UPDATE_TEST_SHIPPED_WITH")))
        config.shippedWith = *shipped;
    pressCheck = qEnvironmentVariableIsSet("UPDATE_TEST_PRESS_CHECK");
#endif

    // One updater at a time, as one Tolvane: a later start brings the running one to the front and
    // ends, before it has shown anything or touched a file.
    using platform::OneAtATime;
    if (platform::anotherInstanceRunning(OneAtATime::Updater)) {
        platform::bringRunningInstanceToFront(OneAtATime::Updater);
        return 0;
    }

    update::UpdaterWindow window(config);
    window.show();
    const platform::ActivationListener activation(platform::activationSocketPath(OneAtATime::Updater), [&window] {
        QWidget *front = platform::bringProgramToFront(&window);
#ifdef UPDATE_TEST_OVERRIDES
        // As Tolvane's test build logs it (TOLVANE_WINDOW_LOG): the window put in front.
        QFile log(qEnvironmentVariable("TOLVANE_WINDOW_LOG"));
        if (front && !log.fileName().isEmpty() && log.open(QIODevice::Append))
            log.write("front\t" + front->objectName().toUtf8() + '\n');
#else
        Q_UNUSED(front);
#endif
    });
    if (pressCheck)
        QTimer::singleShot(0, &window, [&window] { window.checkNowButton->click(); });
    return app.exec();
}
