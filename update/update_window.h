#pragma once
// UpdaterWindow, "Update": the check for a newer version, and on the user's word the download,
// verification and start of its installer.
#include "http_fetch.h"
#include "progress_model.h"

#include "platform/failure.h"

#include <QDialog>
#include <QProgressBar>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace update {

// What the updater is built with. Tests give their own server, key and time-out.
struct UpdaterConfig {
    QString makerWebAddress;   // a folder address ending in a slash
    QByteArray publicKey;      // the minisign public key line that signs installers
    QString mainProgramName;   // the main program's file name, as its processes are stopped
    int stallMs = 30000;       // a transfer without progress for this long fails
    qint64 manifestLimit = 64 * 1024;

    static UpdaterConfig built();   // the values of this build
};

// ProgressBar1: holds the single-precision minimum, maximum and value, with their refusals, and
// shows them on Qt's integer bar scaled to a fixed number of steps.
class SingleProgressBar : public QProgressBar {
    Q_OBJECT
public:
    static constexpr int kSteps = 10000;
    explicit SingleProgressBar(QWidget *parent = nullptr);

    float minimumValue() const { return model_.minimum(); }
    float maximumValue() const { return model_.maximum(); }
    float currentValue() const { return model_.value(); }
    platform::Failure setMaximumValue(float maximum);
    platform::Failure setCurrentValue(float value);

private:
    void refresh();
    ProgressModel model_;
};

class UpdaterWindow : public QDialog {
    Q_OBJECT
public:
    explicit UpdaterWindow(UpdaterConfig config = UpdaterConfig::built(), QWidget *parent = nullptr);

    // "Check Now": fetches the manifest, shows it and compares versions; on Yes to the offer
    // the install sequence follows and the updater ends.
    void Command1_Click();
    // "Cancel": ends the updater, asking first once part of the installer is on disk.
    void Command2_Click();
    // Every 50 ms during the download: the bar follows the size of Setup.exe.
    void Timer1_Timer();
    // Fetches Download_Address into App_Dir\Setup.exe, part by part as it arrives.
    platform::Failure Download_Update();

    // The kept state of the last check.
    QString Latest_Version, Release_Date, Download_Size, Update_Info, Download_Address;
    QString Installed_Version;

    QGroupBox *Frame1, *Frame2;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QListWidget *List1;
    SingleProgressBar *ProgressBar1;
    QPushButton *Command1, *Command2;
    QTimer *Timer1;

    bool transferRunning() const { return fetch_->running(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    platform::Failure runCheck();
    platform::Failure installSequence();
    platform::Failure verifyInstaller();
    void handleFailure(const platform::Failure &failure);
    void endUpdater();
    QString iniPath() const;
    QString setupPath() const;

    UpdaterConfig config_;
    HttpFetch *fetch_;
    bool ended_ = false;
};

} // namespace update
