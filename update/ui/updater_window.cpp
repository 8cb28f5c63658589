#include "update/ui/updater_window.h"

#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace update {
namespace {

using platform::place;
using platform::tahoma;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &where)
{
    QLabel *label = platform::label(parent, name, text, where);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The group box's bold caption font is its own; its labels keep the window's plain font.
    // Every property is marked as set, or the label would still inherit the group box's.
    QFont plain = parent->window()->font();
    plain.setResolveMask(QFont::AllPropertiesResolved);
    label->setFont(plain);
    return label;
}

// The progress frame's caption says what the updater is waiting for when the bar cannot.
QString progressCaption(Phase phase)
{
    switch (phase) {
    case Phase::Checking: return QStringLiteral("Checking for updates...");
    case Phase::Verifying: return QStringLiteral("Verifying the installer...");
    case Phase::Closing: return QStringLiteral("Waiting for Tolvane to close...");
    default: return QStringLiteral("Progress");
    }
}

}   // namespace

UpdaterWindow::UpdaterWindow(UpdaterConfig configuration, QWidget *parent) : QDialog(parent)
{
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "UpdaterWindow", QStringLiteral("Update"), platform::twipsSize(4455, 3735));
    setSizeGripEnabled(false);

    TOLVANE_CONTROL(informationFrame, platform::frame, this, QStringLiteral("Information:"),
                    twipsRect(120, 120, 4215, 2295));
    informationFrame->setFont(tahoma(9.75, true));
    TOLVANE_CONTROL(latestVersionLabel, makeLabel, informationFrame, QStringLiteral("Latest Version:"),
                    twipsRect(120, 360, 3975, 255));
    TOLVANE_CONTROL(releaseDateLabel, makeLabel, informationFrame, QStringLiteral("Date Released:"),
                    twipsRect(120, 600, 3975, 255));
    TOLVANE_CONTROL(downloadSizeLabel, makeLabel, informationFrame, QStringLiteral("Download Size:"),
                    twipsRect(120, 840, 3975, 255));
    TOLVANE_CONTROL(updateInfoLabel, makeLabel, informationFrame,
                    QStringLiteral("There is no information available..."), twipsRect(120, 1200, 3975, 975));
    updateInfoLabel->setFont(tahoma(8.25, false));
    updateInfoLabel->setWordWrap(true);

    TOLVANE_CONTROL(progressFrame, platform::frame, this, QStringLiteral("Progress"), twipsRect(120, 2520, 4215, 615));
    progressFrame->setFont(tahoma(9.75, true));
    TOLVANE_CONTROL(progressBar, place, new SingleProgressBar(progressFrame), twipsRect(120, 240, 3975, 255));

    TOLVANE_CONTROL(checkNowButton, platform::button, this, QStringLiteral("Check Now"),
                    twipsRect(120, 3240, 1455, 375));
    checkNowButton->setAutoDefault(false);
    TOLVANE_CONTROL(cancelButton, platform::button, this, QStringLiteral("Cancel"), twipsRect(1680, 3240, 1455, 375));
    cancelButton->setAutoDefault(false);
    connect(checkNowButton, &QPushButton::clicked, this, &UpdaterWindow::onCheckNowClicked);
    connect(cancelButton, &QPushButton::clicked, this, &UpdaterWindow::onCancelClicked);

    updater = new Updater(std::move(configuration), *this, this);
    platform::centreOnScreen(this);
}

void UpdaterWindow::onCheckNowClicked()
{
    if (updater->phase() != Phase::Idle)
        return;
    const Outcome outcome = updater->check();
    if (outcome.endsUpdater())
        platform::endProgram(0);
    else if (outcome.checkAgain())
        checkNowButton->setFocus();
}

void UpdaterWindow::onCancelClicked() { end(Updater::EndRequest::Cancel); }

void UpdaterWindow::end(Updater::EndRequest how)
{
    // While a check runs, it stops and returns, and the end follows from there.
    if (updater->requestEnd(how) == Updater::EndAnswer::EndNow)
        platform::endProgram(0);
}

void UpdaterWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window while a check runs is "Cancel": a download is not dropped unasked.
    if (updater->running()) {
        event->ignore();
        end(Updater::EndRequest::WindowClosed);
        return;
    }
    QDialog::closeEvent(event);
}

void UpdaterWindow::reject()
{
    if (updater->running()) {
        end(Updater::EndRequest::Cancel);
        return;
    }
    QDialog::reject();
}

void UpdaterWindow::showPhase(Phase phase)
{
    checkNowButton->setEnabled(phase == Phase::Idle);
    progressFrame->setTitle(progressCaption(phase));
    progressBar->setBusy(phase == Phase::Checking);
}

void UpdaterWindow::showItem(Item item, const QString &caption)
{
    switch (item) {
    case Item::LatestVersion: latestVersionLabel->setText(caption); break;
    case Item::ReleaseDate: releaseDateLabel->setText(caption); break;
    case Item::DownloadSize: downloadSizeLabel->setText(caption); break;
    case Item::UpdateInfo: updateInfoLabel->setText(caption); break;
    }
}

void UpdaterWindow::showProgress(const ProgressModel &progress) { progressBar->showProgress(progress); }

bool UpdaterWindow::ask(const Prompt &question)
{
    return platform::dialogs().message(this, question.text, question.icon, platform::Buttons::YesNo,
                                       question.defaultAnswer) == platform::Answer::Yes;
}

void UpdaterWindow::tell(const Prompt &notice)
{
    platform::messageBox(notice.text, notice.icon, platform::Buttons::Ok, this);
}

}   // namespace update
