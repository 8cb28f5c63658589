// Renders every window to a PNG file (on the offscreen platform off Windows), with its real controls and texts:
//   snapshot OUT_FOLDER [NAME...]      snapshot --list
// The windows live in a sandbox (Wine prefix, configuration folder and App_Dir of their own), and
// every box they raise is answered by the scripted answerer and listed on standard error, and so is
// every shown label whose text is cut. On Windows the game's folder and the settings are the
// machine's own (C: and the registry): there it is run in a Wine prefix of its own
// (tests/windows_release/snapshot.sh).
#include "snapshot.h"

#include "shell/ui/main_window.h"
#include "shell/ui/window_look.h"

#include "platform/dialogs.h"
#include "scripted_dialogs.h"
#include "platform/files/paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace snapshot {

shell::MainWindow &Context::mainWindow()
{
    if (!host)
        host = std::make_unique<shell::MainWindow>();
    return *host;
}

Context::~Context() = default;

}   // namespace snapshot

namespace {
void prepareSandbox(const QString &root)
{
    QDir dir(root);
    dir.mkpath(QStringLiteral("prefix/drive_c"));
    dir.mkpath(QStringLiteral("config"));
    dir.mkpath(QStringLiteral("app"));
    qputenv("WINEPREFIX", dir.filePath(QStringLiteral("prefix")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
}

void fillSandbox(const QString &root)
{
    const QString app = QDir(root).filePath(QStringLiteral("app"));
    // The default lists lie beside the program where it was gathered with them (the Windows
    // build), or else in the source tree.
    for (const char *list : {"maplist.txt", "gametypes.txt"}) {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(list);
        QFile::copy(QFile::exists(beside) ? beside : QStringLiteral(TOLVANE_DATA_DIR "/") + QLatin1String(list),
                    app + QLatin1Char('/') + QLatin1String(list));
    }
    platform::setAppDir(app);
    const QString maps = platform::hostPath(platform::mapsDir());
    QDir().mkpath(maps);
    QFile game(platform::hostPath(platform::haloDir()) + QStringLiteral("/haloce.exe"));
    if (game.open(QIODevice::WriteOnly))
        game.write("MZ");
}

// The shown single-line labels narrower than their text needs, which would cut its end.
QStringList cutLabels(const QWidget &window)
{
    QStringList cut;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&window) || label->wordWrap() || label->text().isEmpty())
            continue;
        if (label->width() < label->sizeHint().width())
            cut.append(QStringLiteral("label %1 is cut: its text needs %2 pixels, it has %3")
                           .arg(label->objectName())
                           .arg(label->sizeHint().width())
                           .arg(label->width()));
    }
    return cut;
}
}   // namespace

int main(int argc, char **argv)
{
#ifndef Q_OS_WIN
    // On Windows the windows are drawn by the native platform, as the programs draw them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QTemporaryDir sandbox;
    prepareSandbox(sandbox.path());

    QApplication app(argc, argv);
    shell::prepareApplication();
    test::ScriptedDialogs boxes;
    platform::setDialogs(&boxes);
    fillSandbox(sandbox.path());

    QStringList args = app.arguments().mid(1);
    const auto entries = snapshot::windows();
    if (args.value(0) == QLatin1String("--list")) {
        for (const auto &entry : entries)
            std::printf("%s\n", qPrintable(entry.name));
        return 0;
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: snapshot OUT_FOLDER [NAME...] | snapshot --list\n");
        return 2;
    }
    const QString out = args.takeFirst();
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "snapshot: cannot make %s\n", qPrintable(out));
        return 1;
    }

    int failures = 0;
    snapshot::Context context;
    for (const auto &entry : entries) {
        if (!args.isEmpty() && !args.contains(entry.name))
            continue;
        boxes.clear();
        std::unique_ptr<QWidget> window = entry.make(context);
        window->show();
        QTest::qWait(50);
        const QString file = QDir(out).filePath(entry.name + QStringLiteral(".png"));
        if (window->grab().save(file)) {
            std::printf("%s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "snapshot: cannot write %s\n", qPrintable(file));
            ++failures;
        }
        for (const QString &text : boxes.texts())
            std::fprintf(stderr, "%s raised a box: %s\n", qPrintable(entry.name), qPrintable(text));
        for (const QString &cut : cutLabels(*window))
            std::fprintf(stderr, "%s: %s\n", qPrintable(entry.name), qPrintable(cut));
    }
    return failures ? 1 : 0;
}
