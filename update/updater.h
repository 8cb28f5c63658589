#pragma once
// Updater: the whole sequence behind "Check Now", apart from any window. It fetches the signed
// update information and shows its items, compares the offered release with the installed one and
// offers it; on Yes it downloads the installer into Setup.exe.part within the signed size, verifies
// it, names it Setup.exe, asks before it closes the running main program, and starts the installer.
// It tells its host each phase and puts its questions and notices to it (updater_host.h), and says
// how the check ended as an Outcome. Events are handled throughout, so "Cancel" works at any moment.
#include "update/held_installer.h"
#include "update/http_fetch.h"
#include "update/installer_file.h"
#include "update/manifest.h"
#include "update/off_thread.h"
#include "update/outcome.h"
#include "update/progress_model.h"
#include "update/release_version.h"
#include "update/updater_config.h"
#include "update/updater_host.h"

#include <QObject>
#include <optional>

class QTimer;

namespace update {

class Updater : public QObject {
    Q_OBJECT
public:
    Updater(UpdaterConfig configuration, UpdaterHost &host, QObject *parent = nullptr);

    // "Check Now": runs the sequence to its end and tells its outcome (the box, if it has one)
    // before it returns. Runs once at a time; after a failure nothing more is checked.
    Outcome check();

    enum class EndRequest { Cancel, WindowClosed };
    enum class EndAnswer {
        EndNow,   // nothing runs: the updater may end at once
        Ending,   // the running check stops and returns Cancelled or WindowClosed
        KeepRunning,   // the user answered No to the question what to stop
    };
    // "Cancel", or the window closed. Once part of the installer is on disk it first asks whether
    // to stop what runs then: the download, the verification, or the wait for the main program.
    EndAnswer requestEnd(EndRequest how);

    Phase phase() const { return currentPhase; }
    bool running() const { return checking; }
    const ProgressModel &progress() const { return bar; }
    // Every 50 ms during the download: the bar follows the size of the download on disk.
    QTimer *progressTimer() const { return timer; }
    // The update information of the last check that read it whole, and the release below which
    // nothing was offered then.
    const std::optional<Manifest> &manifest() const { return offer; }
    const ReleaseVersion &installed() const { return installedNow; }
    bool transferRunning() const { return fetch->running(); }
    bool verificationRunning() const { return verification->running(); }

    QString iniPath() const;   // App_Dir/update.ini
    QString setupPath() const { return download.installerPath(); }
    QString downloadPath() const { return download.downloadPath(); }

private:
    Outcome runCheck();
    // The signature of the update information fetched and checked; the release numbers it names.
    std::variant<std::optional<ReleaseVersion>, Outcome> verifyUpdateInformation(const QByteArray &bytes);
    void showItems(const ManifestRead &read);
    Outcome install(const Manifest &offered);
    // Downloads, verifies and names Setup.exe; an outcome only when that failed or was stopped. The
    // installer's signature is fetched unless given, and kept.
    std::optional<Outcome> downloadAndVerify(const Manifest &offered, std::optional<QByteArray> &signature);
    platform::Failure fetchSmall(const QString &address, QByteArray &body, qint64 limit, Unreachable unreachable);
    platform::Failure verifyInstallerFile(const QString &path, const QByteArray &signature,
                                          const QByteArray &expectedComment);
    platform::Failure verifyHeldInstaller(const HeldInstaller &held, const QByteArray &signature,
                                          const QByteArray &expectedComment);
    std::optional<Prompt> stopQuestion() const;
    void onProgressTick();
    void setPhase(Phase phase);
    bool ending() const { return endRequested.has_value(); }
    Outcome endOutcome() const;

    UpdaterConfig config;
    UpdaterHost &host;
    HttpFetch *fetch;
    OffThread *verification;
    QTimer *timer;
    InstallerFile download;
    ProgressModel bar;
    Phase currentPhase = Phase::Idle;
    std::optional<Manifest> offer;
    ReleaseVersion installedNow;
    std::optional<EndRequest> endRequested;
    bool checking = false;
    bool downloaded = false;   // this check's download is complete
};

}   // namespace update
