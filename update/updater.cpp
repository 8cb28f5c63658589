#include "update/updater.h"

#include "update/check_rules.h"
#include "update/folder_files.h"
#include "update/programs.h"
#include "update/signature.h"

#include "platform/processes/process_start.h"
#include "platform/settings/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTimer>

namespace update {
namespace {

Outcome installerSignatureMissing(const platform::Failure &fetched)
{
    return Outcome::failed(
        What::InstallerUnverified,
        verificationFailure(Signed::Installer, verifyError::NoSignature,
                            QStringLiteral("its signature could not be fetched (%1)").arg(fetched.description)));
}

}   // namespace

Updater::Updater(UpdaterConfig configuration, UpdaterHost &shownBy, QObject *parent)
    : QObject(parent), config(std::move(configuration)), host(shownBy), fetch(new HttpFetch(this)),
      verification(new OffThread(this)), timer(new QTimer(this)), download(config.programFolder)
{
    timer->setObjectName(QStringLiteral("progressTimer"));
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, &Updater::onProgressTick);
}

QString Updater::iniPath() const { return config.programFolder + QStringLiteral("/update.ini"); }

void Updater::setPhase(Phase phase)
{
    currentPhase = phase;
    host.showPhase(phase);
}

Outcome Updater::endOutcome() const
{
    return Outcome::of(endRequested == EndRequest::WindowClosed ? What::WindowClosed : What::Cancelled);
}

Outcome Updater::check()
{
    // Nothing is checked while a check runs, after a failure or once the updater ends.
    if (checking || currentPhase == Phase::Failed || currentPhase == Phase::Ended)
        return Outcome::of(What::Declined);
    checking = true;
    endRequested.reset();
    downloaded = false;
    offer.reset();
    Outcome outcome = runCheck();
    if (ending())
        outcome = endOutcome();
    timer->stop();
    if (outcome.endsUpdater()) {
        setPhase(Phase::Ended);
        checking = false;
        return outcome;
    }
    if (const auto notice = outcome.notice()) {
        setPhase(Phase::Asking);
        host.tell(*notice);
    }
    if (outcome.report() == Report::NotConnected) {
        // One that cannot be deleted now is replaced by the next check.
        folderFiles::removeName(iniPath());
    } else if (outcome.what() == What::NoUpdate) {
        // Nothing newer is on offer, so an installer left here (one that has installed, or the
        // remains of a download) is of no further use. One still running cannot go yet: the next
        // check removes it.
        folderFiles::removeName(setupPath());
        folderFiles::removeName(downloadPath());
        if (const auto failure = folderFiles::removeName(iniPath()); failure.number != 0) {
            outcome = Outcome::failed(What::FileFailed, failure);
            host.tell(*outcome.notice());
        }
    }
    setPhase(outcome.checkAgain() ? Phase::Idle : Phase::Failed);
    checking = false;
    return outcome;
}

platform::Failure Updater::fetchSmall(const QString &address, QByteArray &body, qint64 limit, Unreachable unreachable)
{
    return fetch->run(address, collectInto(body), FetchLimits{limit, config.stallMs, kSmallFetchMs}, unreachable);
}

Outcome Updater::runCheck()
{
    setPhase(Phase::Checking);
    QByteArray bytes;
    const platform::Failure fetched = fetchSmall(config.makerWebAddress + QStringLiteral("haloupdatev2.txt"), bytes,
                                                 config.manifestLimit, Unreachable::EmptyBody);
    if (ending())
        return endOutcome();
    if (fetched.number != 0)
        return Outcome::failed(What::TransferFailed, fetched);

    // Not a line is read, kept or shown before the signature is good. An empty reply (no
    // connection at all) holds nothing to trust and gives the not-connected warning as it always has.
    std::optional<ReleaseVersion> signedNumbers;
    if (!bytes.isEmpty()) {
        auto verified = verifyUpdateInformation(bytes);
        if (auto *refused = std::get_if<Outcome>(&verified))
            return *refused;
        signedNumbers = std::get<std::optional<ReleaseVersion>>(verified);
    }
    // Kept for whoever reads it; the items are taken from the verified bytes in memory.
    if (const auto failure = folderFiles::writeAnew(iniPath(), bytes); failure.number != 0)
        return Outcome::failed(What::FileFailed, failure);

    const ManifestRead read = readManifest(bytes, config.decimalPoint);
    showItems(read);
    if (const Outcome *fault = std::get_if<Outcome>(&read.result))
        return *fault;
    offer = *read.manifest();

    // Never older than the release this updater came with, whatever the record says or lacks.
    namespace store = platform::settingsStore;
    installedNow = installedFloor(config.shippedWith,
                                  recordedRelease(store::read(store::kVersionKey), store::read(store::kReleaseKey)));
    if (!isNewer(offeredRelease(offer->version, signedNumbers), installedNow))
        return Outcome::of(What::NoUpdate);
    setPhase(Phase::Asking);
    if (!host.ask(promptFor(Topic::Offer, offer->version)))
        return Outcome::of(What::Declined);
    return install(*offer);
}

std::variant<std::optional<ReleaseVersion>, Outcome> Updater::verifyUpdateInformation(const QByteArray &bytes)
{
    QByteArray signature;
    const platform::Failure fetched = fetchSmall(config.makerWebAddress + QStringLiteral("haloupdatev2.txt.minisig"),
                                                 signature, kMaxSignatureBytes, Unreachable::Failure);
    if (ending())
        return endOutcome();
    if (fetched.number != 0)
        return Outcome::failed(
            What::ManifestUnverified,
            verificationFailure(Signed::Manifest, verifyError::NoSignature,
                                QStringLiteral("its signature could not be fetched (%1)").arg(fetched.description)));
    auto verified = verifyManifest(bytes, signature, config.publicKey);
    if (const auto *failure = std::get_if<platform::Failure>(&verified))
        return Outcome::failed(What::ManifestUnverified, *failure);
    return std::get<std::optional<ReleaseVersion>>(verified);
}

void Updater::showItems(const ManifestRead &read)
{
    // Each item goes to its label as it is taken, so a short one leaves the labels before it set.
    const QStringList &items = read.items;
    if (items.size() > 0)
        host.showItem(Item::LatestVersion, QStringLiteral("Latest Version: ") + items[0]);
    if (items.size() > 1)
        host.showItem(Item::ReleaseDate, QStringLiteral("Date Released: ") + items[1]);
    if (items.size() > 2) {
        host.showItem(Item::DownloadSize, QStringLiteral("Download Size: ") + items[2] + QStringLiteral(" bytes"));
        bar.setValue(0.0f);
        if (read.barMaximum)
            bar.setMaximum(*read.barMaximum);
        host.showProgress(bar);
    }
    if (items.size() > 3)
        host.showItem(Item::UpdateInfo, items[3]);
}

platform::Failure Updater::verifyInstallerFile(const QString &path, const QByteArray &signature,
                                               const QByteArray &expectedComment)
{
    const QByteArray key = config.publicKey;
    return verification->run([path, signature, key, expectedComment](const std::atomic<bool> &stop) {
        return verifyInstaller(path, signature, key, expectedComment, &stop);
    });
}

platform::Failure Updater::verifyHeldInstaller(const HeldInstaller &held, const QByteArray &signature,
                                               const QByteArray &expectedComment)
{
    const QByteArray key = config.publicKey;
    const ByteReader read = held.reader();
    return verification->run([read, signature, key, expectedComment](const std::atomic<bool> &stop) {
        return verifyInstaller(read, signature, key, expectedComment, &stop);
    });
}

Outcome Updater::install(const Manifest &offered)
{
    const QString signatureAddress = offered.address + QStringLiteral(".minisig");
    const QByteArray expected = releaseComment(offered.version, offered.size);
    std::optional<QByteArray> signature;
    // Setup.exe is held from its verification until it has started (held_installer.h): what
    // starts is what was verified, however long the question and the wait for the main program.
    HeldInstaller held;
    bool kept = false;
    // An installer kept by an earlier check (the user left the main program open) is used again
    // only once it verifies as the release offered now.
    if (folderFiles::isPlainFileOfSize(setupPath(), offered.size)) {
        setPhase(Phase::Verifying);
        QByteArray text;
        const platform::Failure fetched = fetchSmall(signatureAddress, text, kMaxSignatureBytes, Unreachable::Failure);
        if (ending())
            return endOutcome();
        if (fetched.number != 0)
            return installerSignatureMissing(fetched);
        signature = text;
        kept = held.hold(setupPath()).number == 0 && verifyHeldInstaller(held, text, expected).number == 0;
        if (ending())
            return endOutcome();
        if (!kept)
            held.release();
    }
    if (kept) {
        bar.setValue(bar.maximum());
        host.showProgress(bar);
        if (const auto failure = folderFiles::removeName(iniPath()); failure.number != 0)
            return Outcome::failed(What::FileFailed, failure);
    } else {
        if (auto failed = downloadAndVerify(offered, signature))
            return *failed;
        // Verified under its download name; held under its own from here, and verified again
        // through the hold, so that nothing put in its place meanwhile is taken for it.
        platform::Failure verified = held.hold(setupPath());
        if (verified.number != 0)
            verified = verificationFailure(Signed::Installer, verifyError::UnreadableInstaller, verified.description);
        else
            verified = verifyHeldInstaller(held, *signature, expected);
        if (ending() || verified.number != 0) {
            // Stopped while it was checked, the installer goes, as the question said.
            held.release();
            folderFiles::removeName(setupPath());
            return ending() ? endOutcome() : Outcome::failed(What::InstallerUnverified, verified);
        }
    }

    // Only now, with a verified installer at hand, is the main program closed, and only when its
    // user agrees; it is never started again from here.
    if (programs::mainProgramRuns(config.mainProgramName)) {
        setPhase(Phase::Asking);
        if (!host.ask(promptFor(Topic::CloseMainProgram)))
            return Outcome::of(What::KeptForLater);
        setPhase(Phase::Closing);
        programs::stopProcess(config.mainProgramName, config.closeWaitMs, [this] { return ending(); });
        if (ending())
            return endOutcome();
    }
    setPhase(Phase::Starting);
    // Where the hold cannot keep others from writing the file, the question may have left time to:
    // it is verified once more, and must still be the file at its name, right before it starts.
    const platform::Failure last = verifyHeldInstaller(held, *signature, expected);
    if (ending())
        return endOutcome();
    if (last.number != 0 || !held.stillNamed(setupPath())) {
        held.release();
        folderFiles::removeName(setupPath());
        return Outcome::failed(What::InstallerUnverified,
                               last.number != 0
                                   ? last
                                   : verificationFailure(Signed::Installer, verifyError::ReplacedAfterVerification,
                                                         QStringLiteral("it was replaced after it "
                                                                        "had been verified")));
    }
    if (const auto failure = platform::startAsShellDoes(setupPath(), config.programFolder,
                                                        {QString::fromLatin1(kInstallerUpdateArgument)});
        failure.number != 0)
        return Outcome::failed(What::InstallerNotStarted, failure);
    return Outcome::of(What::InstallerStarted);
}

std::optional<Outcome> Updater::downloadAndVerify(const Manifest &offered, std::optional<QByteArray> &signature)
{
    QStorageInfo storage(config.programFolder);
    if (storage.isValid() && storage.isReady()) {
        const QString folder = QDir::toNativeSeparators(config.programFolder);
        if (const auto failure = freeSpaceFailure(storage.bytesAvailable(), offered.size, folder); failure.number != 0)
            return Outcome::failed(What::NoFreeSpace, failure);
    }
    if (const auto failure = download.create(); failure.number != 0)
        return Outcome::failed(What::FileFailed, failure);
    // Nothing unverified is kept: no part of this download stays on disk after a failure.
    const auto failed = [this](const Outcome &outcome) {
        download.discard();
        return outcome;
    };

    setPhase(Phase::Downloading);
    timer->start();
    const FetchLimits limits{
        offered.size, config.stallMs, installerTimeLimitMs(offered.size),
        QStringLiteral("The installer is larger than the %1 bytes the update offers").arg(offered.size)};
    const platform::Failure fetched = fetch->run(offered.address, download.appender(), limits, Unreachable::Failure);
    download.close();
    if (ending())
        return failed(endOutcome());
    if (fetched.number != 0)
        return failed(Outcome::failed(What::TransferFailed, fetched));
    // One last look at the whole download, so that the bar fills before the file is renamed.
    onProgressTick();
    const qint64 received = QFileInfo(download.downloadPath()).size();
    if (received != offered.size)
        return failed(Outcome::failed(What::TransferFailed,
                                      {fetchError::ConnectionLost,
                                       QStringLiteral("The installer ended after %1 of the %2 bytes the update offers")
                                           .arg(received)
                                           .arg(offered.size)}));
    if (const auto failure = folderFiles::removeName(iniPath()); failure.number != 0)
        return failed(Outcome::failed(What::FileFailed, failure));

    downloaded = true;
    setPhase(Phase::Verifying);
    if (!signature) {
        QByteArray text;
        const platform::Failure fetchedSignature =
            fetchSmall(offered.address + QStringLiteral(".minisig"), text, kMaxSignatureBytes, Unreachable::Failure);
        if (ending())
            return failed(endOutcome());
        if (fetchedSignature.number != 0)
            return failed(installerSignatureMissing(fetchedSignature));
        signature = text;
    }
    const platform::Failure verified =
        verifyInstallerFile(download.downloadPath(), *signature, releaseComment(offered.version, offered.size));
    if (ending())
        return failed(endOutcome());
    if (verified.number != 0)
        return failed(Outcome::failed(What::InstallerUnverified, verified));
    if (const auto failure = download.commit(); failure.number != 0)
        return failed(Outcome::failed(What::FileFailed, failure));
    return std::nullopt;
}

std::optional<Prompt> Updater::stopQuestion() const
{
    switch (currentPhase) {
    case Phase::Downloading:
        if (bar.value() > 0.0f)
            return promptFor(Topic::StopDownload);
        break;
    case Phase::Verifying:
        if (downloaded)
            return promptFor(Topic::StopVerification);
        break;
    case Phase::Closing: return promptFor(Topic::StopClosing);
    default: break;
    }
    return std::nullopt;
}

Updater::EndAnswer Updater::requestEnd(EndRequest how)
{
    if (!checking)
        return EndAnswer::EndNow;
    if (ending())
        return EndAnswer::Ending;
    if (const auto question = stopQuestion()) {
        if (!host.ask(*question))
            return EndAnswer::KeepRunning;
        // The check went on while the question was open, and may be over by now.
        if (!checking)
            return EndAnswer::EndNow;
    }
    endRequested = how;
    timer->stop();
    fetch->abort();
    verification->stop();
    return EndAnswer::Ending;
}

void Updater::onProgressTick()
{
    const QFileInfo part(download.downloadPath());
    if (part.exists())
        bar.setValue(float(part.size()));   // refused above the maximum
    if (bar.maximum() <= bar.value()) {
        bar.setValue(bar.maximum());
        timer->stop();
    }
    host.showProgress(bar);
}

}   // namespace update
