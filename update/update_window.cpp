#include "update_window.h"

#include "check_rules.h"
#include "programs.h"
#include "signature.h"

#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/paths.h"
#include "platform/process_start.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <cerrno>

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

// Deletes a file of the check; one that is already gone counts as deleted.
platform::Failure removeFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    errno = 0;
    if (file.remove())
        return {};
    return platform::fileFailure(errno, file.error(), file.errorString());
}

} // namespace

UpdaterConfig UpdaterConfig::built()
{
    UpdaterConfig config;
    config.makerWebAddress = platform::appInfo::makerWebAddress();
    config.publicKey = releasePublicKey();
    config.mainProgramName = programs::mainProgramFileName();
    return config;
}

SingleProgressBar::SingleProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, kSteps);
    setTextVisible(false);
    refresh();
}

platform::Failure SingleProgressBar::setMaximumValue(float maximum)
{
    const platform::Failure failure = model_.setMaximum(maximum);
    refresh();
    return failure;
}

platform::Failure SingleProgressBar::setCurrentValue(float value)
{
    const platform::Failure failure = model_.setValue(value);
    refresh();
    return failure;
}

void SingleProgressBar::refresh() { setValue(model_.scaled(kSteps)); }

UpdaterWindow::UpdaterWindow(UpdaterConfig config, QWidget *parent)
    : QDialog(parent), config_(std::move(config)), fetch_(new HttpFetch(this))
{
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "UpdaterWindow", QStringLiteral("Update"), platform::twipsSize(4455, 3735));
    setSizeGripEnabled(false);

    Frame1 = platform::frame(this, "Frame1", QStringLiteral("Information:"), twipsRect(120, 120, 4215, 2295));
    Frame1->setFont(tahoma(9.75, true));
    Label1 = makeLabel(Frame1, "Label1", QStringLiteral("Latest Version:"), twipsRect(120, 360, 3975, 255));
    Label2 = makeLabel(Frame1, "Label2", QStringLiteral("Date Released:"), twipsRect(120, 600, 3975, 255));
    Label3 = makeLabel(Frame1, "Label3", QStringLiteral("Download Size:"), twipsRect(120, 840, 3975, 255));
    Label4 = makeLabel(Frame1, "Label4", QStringLiteral("There is no information available..."),
                       twipsRect(120, 1200, 3975, 975));
    Label4->setFont(tahoma(8.25, false));
    Label4->setWordWrap(true);
    List1 = place(new QListWidget(Frame1), "List1", twipsRect(3960, 240, 135, 255));
    List1->setVisible(false);

    Frame2 = platform::frame(this, "Frame2", QStringLiteral("Progress"), twipsRect(120, 2520, 4215, 615));
    Frame2->setFont(tahoma(9.75, true));
    ProgressBar1 = place(new SingleProgressBar(Frame2), "ProgressBar1", twipsRect(120, 240, 3975, 255));

    Command1 = platform::button(this, "Command1", QStringLiteral("Check Now"), twipsRect(120, 3240, 1455, 375));
    Command1->setAutoDefault(false);
    Command2 = platform::button(this, "Command2", QStringLiteral("Cancel"), twipsRect(1680, 3240, 1455, 375));
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &UpdaterWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &UpdaterWindow::Command2_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &UpdaterWindow::Timer1_Timer);

    platform::centreOnScreen(this);
}

QString UpdaterWindow::iniPath() const { return platform::appDir() + QStringLiteral("/update.ini"); }
QString UpdaterWindow::setupPath() const { return platform::appDir() + QStringLiteral("/Setup.exe"); }

void UpdaterWindow::Command1_Click()
{
    if (ended_)
        return;
    Command1->setEnabled(false);
    const platform::Failure failure = runCheck();
    if (!ended_)
        handleFailure(failure);
}

platform::Failure UpdaterWindow::runCheck()
{
    QByteArray manifest;
    platform::Failure failure =
        fetch_->run(config_.makerWebAddress + QStringLiteral("haloupdatev2.txt"), collectInto(manifest),
                    FetchLimits{config_.manifestLimit, config_.stallMs}, Unreachable::EmptyBody);
    if (failure.number != 0)
        return failure;
    if (failure = platform::writeBytes(iniPath(), manifest); failure.number != 0)
        return failure;

    List1->clear();
    const platform::LinesRead read = platform::readLines(iniPath());
    if (!read.ok())
        return read.failure;
    List1->addItems(read.lines);
    QStringList lines;
    for (int row = 0; row < List1->count(); ++row)
        lines.append(List1->item(row)->text());

    // Each item goes to its label as soon as it is taken, so a short manifest leaves the
    // labels of the items before the missing one set.
    const auto take = [&](int position, QString &into) {
        auto item = manifestItem(lines, position);
        if (auto *refused = std::get_if<platform::Failure>(&item))
            return *refused;
        into = std::get<QString>(item);
        return platform::Failure{};
    };
    if (failure = take(0, Latest_Version); failure.number != 0)
        return failure;
    Label1->setText(QStringLiteral("Latest Version: ") + Latest_Version);
    if (failure = take(1, Release_Date); failure.number != 0)
        return failure;
    Label2->setText(QStringLiteral("Date Released: ") + Release_Date);
    if (failure = take(2, Download_Size); failure.number != 0)
        return failure;
    Label3->setText(QStringLiteral("Download Size: ") + Download_Size + QStringLiteral(" bytes"));

    if (failure = ProgressBar1->setCurrentValue(0.0f); failure.number != 0)
        return failure;
    const auto size = readSingle(Download_Size, QLocale().decimalPoint().front());
    if (auto *bad = std::get_if<platform::Failure>(&size))
        return *bad;
    if (failure = ProgressBar1->setMaximumValue(std::get<float>(size)); failure.number != 0)
        return failure;

    if (failure = take(3, Update_Info); failure.number != 0)
        return failure;
    Label4->setText(Update_Info);
    if (failure = take(4, Download_Address); failure.number != 0)
        return failure;

    Installed_Version = platform::settingsStore::read(QStringLiteral("Version"));

    if (!isNewer(Latest_Version, Installed_Version)) {
        platform::inform(noUpdateText(), this);
        if (failure = removeFile(iniPath()); failure.number != 0)
            return failure;
        Command1->setEnabled(true);
        Command1->setFocus();
        return {};
    }
    if (platform::messageBox(offerText(Latest_Version), platform::Icon::Information,
                             platform::Buttons::YesNo, this) != platform::Answer::Yes) {
        Command1->setEnabled(true);
        Command1->setFocus();
        return {};
    }
    return installSequence();
}

platform::Failure UpdaterWindow::installSequence()
{
    // The main program is stopped before anything is fetched and never restarted from here.
    programs::stopProcess(config_.mainProgramName);
    Timer1->start();
    platform::Failure failure = Download_Update();
    if (failure.number != 0)
        return failure;
    if (failure = removeFile(iniPath()); failure.number != 0)
        return failure;
    if (failure = verifyInstaller(); failure.number != 0)
        return failure;
    if (failure = platform::startDetached(setupPath(), {}, platform::appDir(),
                                          platform::WindowState::Normal);
        failure.number != 0)
        return failure;
    endUpdater();
    return {fetchError::Cancelled, QStringLiteral("Ended")};
}

platform::Failure UpdaterWindow::Download_Update()
{
    QFile file(setupPath());
    errno = 0;
    // Unbuffered, so that the size on disk is the size received and the bar can follow it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return platform::fileFailure(errno, file.error(), file.errorString());
    const HttpFetch::Sink append = [&file](const char *data, qint64 size) {
        errno = 0;
        if (file.write(data, size) == size)
            return platform::Failure{};
        return platform::fileFailure(errno, file.error(), file.errorString());
    };
    const FetchLimits limits{installerByteLimit(ProgressBar1->maximumValue()), config_.stallMs};
    return fetch_->run(Download_Address, append, limits, Unreachable::Failure);
}

platform::Failure UpdaterWindow::verifyInstaller()
{
    QByteArray signature;
    const platform::Failure fetched =
        fetch_->run(Download_Address + QStringLiteral(".minisig"), collectInto(signature),
                    FetchLimits{kMaxSignatureBytes, config_.stallMs}, Unreachable::Failure);
    if (fetched.number == fetchError::Cancelled)
        return fetched;
    if (fetched.number != 0)
        return verificationFailure(verifyError::NoSignature,
                                   QStringLiteral("its signature could not be fetched (%1)")
                                       .arg(fetched.description));
    return verifyFile(setupPath(), signature, config_.publicKey);
}

void UpdaterWindow::handleFailure(const platform::Failure &failure)
{
    switch (reportFor(failure.number)) {
    case FailureReport::NotConnected:
        platform::warn(notConnectedText(), this);
        // A manifest that cannot be deleted now is replaced by the next check.
        removeFile(iniPath());
        break;
    case FailureReport::UnexpectedError:
        platform::messageBox(unexpectedErrorText(failure), platform::Icon::Critical,
                             platform::Buttons::Ok, this);
        break;
    case FailureReport::Nothing:
        break;
    }
}

void UpdaterWindow::Timer1_Timer()
{
    const QFileInfo setup(setupPath());
    if (setup.exists())
        ProgressBar1->setCurrentValue(float(setup.size()));   // refused above the maximum
    if (ProgressBar1->maximumValue() <= ProgressBar1->currentValue()) {
        ProgressBar1->setCurrentValue(ProgressBar1->maximumValue());
        Timer1->stop();
    }
}

void UpdaterWindow::Command2_Click()
{
    if (ended_)
        return;
    if (ProgressBar1->currentValue() > 0.0f) {
        if (!platform::askYesNo(stopDownloadQuestion(), this))
            return;
        Timer1->stop();
    }
    endUpdater();
}

void UpdaterWindow::endUpdater()
{
    // A test's answerer returns from the end; the transfer and the check must stop all the same.
    ended_ = true;
    Timer1->stop();
    fetch_->abort();
    platform::endProgram(0);
}

void UpdaterWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window during a transfer is "Cancel": the download is not dropped unasked.
    if (fetch_->running()) {
        event->ignore();
        Command2_Click();
        return;
    }
    QDialog::closeEvent(event);
}

void UpdaterWindow::reject()
{
    if (fetch_->running()) {
        Command2_Click();
        return;
    }
    QDialog::reject();
}

} // namespace update
