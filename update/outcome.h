#pragma once
// How a check ended: what happened, and for a failure the number and description the user is shown.
// QtCore only.
#include "update/prompt.h"

#include "platform/failure.h"

#include <optional>

namespace update {

// The number of a refused value: an item the update information does not have, a size not above
// zero. The user is told they seem to be offline.
inline constexpr int kInvalidValue = 380;

enum class What {
    // The check is over and another may follow.
    NoUpdate,   // the offered release is not newer than the installed one
    Declined,   // the user said No to the offer
    KeptForLater,   // the installer is verified, but the user keeps the main program open for now
    // The updater ends.
    InstallerStarted,
    Cancelled,   // by "Cancel"
    WindowClosed,   // by closing the window during a transfer, a verification or the wait
    // The not-connected warning (number 380).
    ItemMissing,   // the update information has fewer than five lines
    SizeNotAboveZero,
    // The unexpected-error message, with the number and description.
    SizeNotANumber,   // 13, "Type mismatch"
    SizeBeyondRange,   // 6, "Overflow"
    SizeNotWhole,   // 2019
    AddressUnusable,   // the download address is no http or https address: 12005, 12006
    TransferFailed,   // the transfer's number (12002 to 12157) or the server's HTTP status
    ManifestUnverified,   // 2011 to 2020
    InstallerUnverified,   // 2001 to 2009
    NoFreeSpace,   // the system's number for a full disk
    FileFailed,   // a file of the program folder: the system's number
    InstallerNotStarted,   // the system's number
};

// Which box tells the outcome.
enum class Report { Nothing, NoUpdate, KeptForLater, NotConnected, UnexpectedError };

class Outcome {
public:
    // An outcome that is no failure, or one whose number and description are fixed.
    static Outcome of(What what);
    // A failure with the number and description of what failed.
    static Outcome failed(What what, const platform::Failure &failure);

    What what() const { return happened; }
    // The number and description shown to the user; number 0 when nothing failed.
    const platform::Failure &failure() const { return told; }

    Report report() const;
    // The box that tells it, if any.
    std::optional<Prompt> notice() const;
    // "Check Now" can be pressed again.
    bool checkAgain() const;
    bool endsUpdater() const;

private:
    Outcome(What what, platform::Failure failure) : happened(what), told(std::move(failure)) {}
    What happened;
    platform::Failure told;
};

}   // namespace update
