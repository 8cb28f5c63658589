#pragma once
// UpdaterWindow, "Update": shows the updater's sequence (update/updater.h) as it goes, and answers
// its questions with the user's.
#include "update/ui/single_progress_bar.h"
#include "update/updater.h"
#include "update/updater_config.h"
#include "update/updater_host.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace update {

class UpdaterWindow : public QDialog, private UpdaterHost {
    Q_OBJECT
public:
    explicit UpdaterWindow(UpdaterConfig configuration = UpdaterConfig::built(), QWidget *parent = nullptr);

    QGroupBox *informationFrame, *progressFrame;
    QLabel *latestVersionLabel, *releaseDateLabel, *downloadSizeLabel, *updateInfoLabel;
    SingleProgressBar *progressBar;
    QPushButton *checkNowButton, *cancelButton;
    Updater *updater;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private slots:
    // "Check Now": the whole check; the updater ends when it says so.
    void onCheckNowClicked();
    // "Cancel": ends the updater, asking first where something would be lost.
    void onCancelClicked();

private:
    void showPhase(Phase phase) override;
    void showItem(Item item, const QString &caption) override;
    void showProgress(const ProgressModel &progress) override;
    bool ask(const Prompt &question) override;
    void tell(const Prompt &notice) override;
    void end(Updater::EndRequest how);
};

}   // namespace update
