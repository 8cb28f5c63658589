#pragma once
// UpdaterWindow, "Update": the check for a newer version, and on the user's word the download,
// verification and start of its installer.
#include "update/http_fetch.h"
#include "update/installer_file.h"
#include "update/off_thread.h"
#include "update/programs.h"
#include "update/progress_model.h"
#include "update/ui/single_progress_bar.h"
#include "update/updater_config.h"

#include "platform/failure.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace update {

class UpdaterWindow : public QDialog {
    Q_OBJECT
public:
    explicit UpdaterWindow(UpdaterConfig configuration = UpdaterConfig::built(), QWidget *parent = nullptr);

    // The kept state of the last check: the manifest's items and the version recorded as installed.
    QString latestVersion, releaseDate, downloadSize, updateInfo, downloadAddress;
    QString installedVersion;

    QGroupBox *informationFrame, *progressFrame;
    QLabel *latestVersionLabel, *releaseDateLabel, *downloadSizeLabel, *updateInfoLabel;
    SingleProgressBar *progressBar;
    QPushButton *checkNowButton, *cancelButton;
    // Runs during the download only: the bar follows the size of the download on disk.
    QTimer *progressTimer;

    bool transferRunning() const { return fetch->running(); }
    bool verificationRunning() const { return verification->running(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private slots:
    // "Check Now": fetches the manifest, shows it and compares versions; on Yes to the offer
    // the install sequence follows and the updater ends.
    void onCheckNowClicked();
    // "Cancel": ends the updater, asking first once part of the installer is on disk.
    void onCancelClicked();
    // Every 50 ms during the download.
    void onProgressTick();

private:
    platform::Failure runCheck();
    // Fetches the signature of the update information and checks the information against it.
    platform::Failure checkManifest(const QByteArray &manifest);
    platform::Failure installSequence();
    platform::Failure downloadAndVerify(qint64 size);
    // Fetches downloadAddress into the download file, part by part as it arrives, no further than
    // the signed size.
    platform::Failure downloadInstaller(qint64 size);
    // Fetches the installer's signature and checks the download against it off the window's thread.
    platform::Failure checkInstaller(qint64 size);
    void handleFailure(const platform::Failure &failure);
    void endUpdater();
    // A transfer, a verification or the wait for the main program to close is under way.
    bool busy() const { return fetch->running() || verification->running() || stopping; }
    QString iniPath() const;
    QString setupPath() const;

    UpdaterConfig config;
    HttpFetch *fetch;
    OffThread *verification;
    InstallerFile download;
    bool stopping = false;
    bool ended = false;
};

}   // namespace update
