#pragma once
// What the updater's sequence needs of whoever shows it: the window, or a test. It reports its
// phase, the items of the update information and the progress, and puts its questions and notices;
// the host shows them and answers, and decides nothing itself.
#include "update/progress_model.h"
#include "update/prompt.h"

#include <QString>

namespace update {

enum class Phase {
    Idle,   // nothing runs; "Check Now" may be pressed
    Checking,   // the update information and its signature are fetched and checked
    Asking,   // a question is open
    Downloading,   // the installer arrives
    Verifying,   // the installer's signature is fetched and the installer checked
    Closing,   // the main program has been asked to close and is given time to
    Starting,   // the installer is being started
    Failed,   // a check failed: "Check Now" stays disabled until the updater is started again
    Ended,   // the updater ends
};

// The labels of the update information.
enum class Item { LatestVersion, ReleaseDate, DownloadSize, UpdateInfo };

class UpdaterHost {
public:
    virtual ~UpdaterHost() = default;
    virtual void showPhase(Phase phase) = 0;
    // The whole caption of the item's label.
    virtual void showItem(Item item, const QString &caption) = 0;
    virtual void showProgress(const ProgressModel &progress) = 0;
    // A Yes/No question; true for Yes.
    virtual bool ask(const Prompt &question) = 0;
    // A notice with OK.
    virtual void tell(const Prompt &notice) = 0;
};

}   // namespace update
