#include "update/ui/updater_window.h"

#include "update/check_rules.h"
#include "update/programs.h"
#include "update/signature.h"

#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/paths.h"
#include "platform/process_start.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStorageInfo>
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

}   // namespace

UpdaterWindow::UpdaterWindow(UpdaterConfig configuration, QWidget *parent)
    : QDialog(parent), config(std::move(configuration)), fetch(new HttpFetch(this)), verification(new OffThread(this)),
      download(platform::appDir())
{
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "UpdaterWindow", QStringLiteral("Update"), platform::twipsSize(4455, 3735));
    setSizeGripEnabled(false);

    informationFrame =
        platform::frame(this, "informationFrame", QStringLiteral("Information:"), twipsRect(120, 120, 4215, 2295));
    informationFrame->setFont(tahoma(9.75, true));
    latestVersionLabel = makeLabel(informationFrame, "latestVersionLabel", QStringLiteral("Latest Version:"),
                                   twipsRect(120, 360, 3975, 255));
    releaseDateLabel = makeLabel(informationFrame, "releaseDateLabel", QStringLiteral("Date Released:"),
                                 twipsRect(120, 600, 3975, 255));
    downloadSizeLabel = makeLabel(informationFrame, "downloadSizeLabel", QStringLiteral("Download Size:"),
                                  twipsRect(120, 840, 3975, 255));
    updateInfoLabel =
        makeLabel(informationFrame, "updateInfoLabel", QStringLiteral("There is no information available..."),
                  twipsRect(120, 1200, 3975, 975));
    updateInfoLabel->setFont(tahoma(8.25, false));
    updateInfoLabel->setWordWrap(true);

    progressFrame = platform::frame(this, "progressFrame", QStringLiteral("Progress"), twipsRect(120, 2520, 4215, 615));
    progressFrame->setFont(tahoma(9.75, true));
    progressBar = place(new SingleProgressBar(progressFrame), "progressBar", twipsRect(120, 240, 3975, 255));

    checkNowButton =
        platform::button(this, "checkNowButton", QStringLiteral("Check Now"), twipsRect(120, 3240, 1455, 375));
    checkNowButton->setAutoDefault(false);
    cancelButton = platform::button(this, "cancelButton", QStringLiteral("Cancel"), twipsRect(1680, 3240, 1455, 375));
    cancelButton->setAutoDefault(false);
    connect(checkNowButton, &QPushButton::clicked, this, &UpdaterWindow::onCheckNowClicked);
    connect(cancelButton, &QPushButton::clicked, this, &UpdaterWindow::onCancelClicked);

    progressTimer = new QTimer(this);
    progressTimer->setObjectName(QStringLiteral("progressTimer"));
    progressTimer->setInterval(50);
    connect(progressTimer, &QTimer::timeout, this, &UpdaterWindow::onProgressTick);

    platform::centreOnScreen(this);
}

QString UpdaterWindow::iniPath() const { return platform::appDir() + QStringLiteral("/update.ini"); }
QString UpdaterWindow::setupPath() const { return platform::appDir() + QStringLiteral("/Setup.exe"); }

void UpdaterWindow::onCheckNowClicked()
{
    if (ended)
        return;
    checkNowButton->setEnabled(false);
    const platform::Failure failure = runCheck();
    if (!ended)
        handleFailure(failure);
}

platform::Failure UpdaterWindow::runCheck()
{
    QByteArray manifest;
    platform::Failure failure =
        fetch->run(config.makerWebAddress + QStringLiteral("haloupdatev2.txt"), collectInto(manifest),
                   FetchLimits{config.manifestLimit, config.stallMs, kSmallFetchMs}, Unreachable::EmptyBody);
    if (failure.number != 0)
        return failure;
    // Not a line is read, kept or shown before the signature is good. An empty reply (no
    // connection at all) holds nothing to trust and gives the not-connected warning as it always has.
    if (!manifest.isEmpty()) {
        if (failure = checkManifest(manifest); failure.number != 0)
            return failure;
    }
    if (failure = platform::writeBytes(iniPath(), manifest); failure.number != 0)
        return failure;

    const platform::LinesRead read = platform::readLines(iniPath());
    if (!read.ok())
        return read.failure;
    const QStringList &lines = read.lines;

    // Each item goes to its label as soon as it is taken, so a short manifest leaves the
    // labels of the items before the missing one set.
    const auto take = [&](int position, QString &into) {
        auto item = manifestItem(lines, position);
        if (auto *refused = std::get_if<platform::Failure>(&item))
            return *refused;
        into = std::get<QString>(item);
        return platform::Failure{};
    };
    if (failure = take(0, latestVersion); failure.number != 0)
        return failure;
    latestVersionLabel->setText(QStringLiteral("Latest Version: ") + latestVersion);
    if (failure = take(1, releaseDate); failure.number != 0)
        return failure;
    releaseDateLabel->setText(QStringLiteral("Date Released: ") + releaseDate);
    if (failure = take(2, downloadSize); failure.number != 0)
        return failure;
    downloadSizeLabel->setText(QStringLiteral("Download Size: ") + downloadSize + QStringLiteral(" bytes"));

    if (failure = progressBar->setCurrentValue(0.0f); failure.number != 0)
        return failure;
    const auto size = readSingle(downloadSize, QLocale().decimalPoint().front());
    if (auto *bad = std::get_if<platform::Failure>(&size))
        return *bad;
    if (failure = progressBar->setMaximumValue(std::get<float>(size)); failure.number != 0)
        return failure;

    if (failure = take(3, updateInfo); failure.number != 0)
        return failure;
    updateInfoLabel->setText(updateInfo);
    if (failure = take(4, downloadAddress); failure.number != 0)
        return failure;

    installedVersion = platform::settingsStore::read(QStringLiteral("Version"));

    if (!isNewer(latestVersion, installedVersion)) {
        platform::inform(noUpdateText(), this);
        if (failure = removeFile(iniPath()); failure.number != 0)
            return failure;
        checkNowButton->setEnabled(true);
        checkNowButton->setFocus();
        return {};
    }
    if (platform::messageBox(offerText(latestVersion), platform::Icon::Information, platform::Buttons::YesNo, this) !=
        platform::Answer::Yes) {
        checkNowButton->setEnabled(true);
        checkNowButton->setFocus();
        return {};
    }
    return installSequence();
}

platform::Failure UpdaterWindow::checkManifest(const QByteArray &manifest)
{
    QByteArray signature;
    const platform::Failure fetched =
        fetch->run(config.makerWebAddress + QStringLiteral("haloupdatev2.txt.minisig"), collectInto(signature),
                   FetchLimits{kMaxSignatureBytes, config.stallMs, kSmallFetchMs}, Unreachable::Failure);
    if (fetched.number == fetchError::Cancelled)
        return fetched;
    if (fetched.number != 0)
        return verificationFailure(Signed::Manifest, verifyError::NoSignature,
                                   QStringLiteral("its signature could not be fetched (%1)").arg(fetched.description));
    return verifyBytes(Signed::Manifest, manifest, signature, config.publicKey);
}

platform::Failure UpdaterWindow::installSequence()
{
    const std::optional<qint64> size = exactByteCount(downloadSize);
    if (!size)
        return {manifestError::SizeNotWhole,
                QStringLiteral("The update information gives no whole number of bytes as the installer's size: %1")
                    .arg(downloadSize)};
    QStorageInfo storage(platform::appDir());
    if (storage.isValid() && storage.isReady()) {
        const QString folder = QDir::toNativeSeparators(platform::appDir());
        if (auto failure = freeSpaceFailure(storage.bytesAvailable(), *size, folder); failure.number != 0)
            return failure;
    }

    progressTimer->start();
    platform::Failure failure = downloadAndVerify(*size);
    if (failure.number != 0) {
        // Nothing unverified is kept: no part of this download stays on disk.
        download.discard();
        return failure;
    }
    if (failure = download.commit(); failure.number != 0) {
        download.discard();
        return failure;
    }
    // Only now, with a verified installer at hand, is the main program asked to close; it is
    // never restarted from here.
    stopping = true;
    programs::stopProcess(config.mainProgramName, config.closeWaitMs);
    stopping = false;
    if (ended)
        return {fetchError::Cancelled, QStringLiteral("Ended")};
    if (failure = platform::startAsShellDoes(setupPath(), platform::appDir()); failure.number != 0)
        return failure;
    endUpdater();
    return {fetchError::Cancelled, QStringLiteral("Ended")};
}

platform::Failure UpdaterWindow::downloadAndVerify(qint64 size)
{
    platform::Failure failure = downloadInstaller(size);
    if (failure.number != 0)
        return failure;
    if (failure = removeFile(iniPath()); failure.number != 0)
        return failure;
    return checkInstaller(size);
}

platform::Failure UpdaterWindow::downloadInstaller(qint64 size)
{
    if (auto failure = download.create(); failure.number != 0)
        return failure;
    const FetchLimits limits{size, config.stallMs, installerTimeLimitMs(size),
                             QStringLiteral("The installer is larger than the %1 bytes the update offers").arg(size)};
    const platform::Failure failure = fetch->run(downloadAddress, download.appender(), limits, Unreachable::Failure);
    download.close();
    if (failure.number != 0)
        return failure;
    // One last look at the whole download, so that the bar fills before the file is renamed.
    onProgressTick();
    const qint64 received = QFileInfo(download.downloadPath()).size();
    if (received != size)
        return {
            fetchError::ConnectionLost,
            QStringLiteral("The installer ended after %1 of the %2 bytes the update offers").arg(received).arg(size)};
    return {};
}

platform::Failure UpdaterWindow::checkInstaller(qint64 size)
{
    QByteArray signature;
    const platform::Failure fetched =
        fetch->run(downloadAddress + QStringLiteral(".minisig"), collectInto(signature),
                   FetchLimits{kMaxSignatureBytes, config.stallMs, kSmallFetchMs}, Unreachable::Failure);
    if (fetched.number == fetchError::Cancelled)
        return fetched;
    if (fetched.number != 0)
        return verificationFailure(Signed::Installer, verifyError::NoSignature,
                                   QStringLiteral("its signature could not be fetched (%1)").arg(fetched.description));
    const QString path = download.downloadPath();
    const QByteArray key = config.publicKey;
    const QByteArray expected = releaseComment(latestVersion, size);
    return verification->run([path, signature, key, expected](const std::atomic<bool> &stop) {
        return verifyInstaller(path, signature, key, expected, &stop);
    });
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
        platform::messageBox(unexpectedErrorText(failure), platform::Icon::Critical, platform::Buttons::Ok, this);
        break;
    case FailureReport::Nothing: break;
    }
}

void UpdaterWindow::onProgressTick()
{
    const QFileInfo setup(download.downloadPath());
    if (setup.exists())
        progressBar->setCurrentValue(float(setup.size()));   // refused above the maximum
    if (progressBar->maximumValue() <= progressBar->currentValue()) {
        progressBar->setCurrentValue(progressBar->maximumValue());
        progressTimer->stop();
    }
}

void UpdaterWindow::onCancelClicked()
{
    if (ended)
        return;
    if (progressBar->currentValue() > 0.0f) {
        if (!platform::askYesNo(stopDownloadQuestion(), this))
            return;
        progressTimer->stop();
    }
    endUpdater();
}

void UpdaterWindow::endUpdater()
{
    // A test's answerer returns from the end; the transfer and the check must stop all the same.
    ended = true;
    progressTimer->stop();
    fetch->abort();
    verification->stop();
    // The real end leaves no destructor to run: what was downloaded and not verified goes now.
    download.discard();
    platform::endProgram(0);
}

void UpdaterWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window during a transfer or a verification is "Cancel": the download is not
    // dropped unasked.
    if (busy()) {
        event->ignore();
        onCancelClicked();
        return;
    }
    QDialog::closeEvent(event);
}

void UpdaterWindow::reject()
{
    if (busy()) {
        onCancelClicked();
        return;
    }
    QDialog::reject();
}

}   // namespace update
