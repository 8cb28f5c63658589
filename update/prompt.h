#pragma once
// A question or a notice that the updater puts to its user: what it is about, its icon and its text.
#include "platform/dialogs.h"

#include <QString>

namespace update {

enum class Topic {
    // Questions: Yes goes on.
    Offer,   // "An new update is available!..."
    CloseMainProgram,   // the main program runs and must close before the installer starts
    StopDownload,   // "Cancel" while bytes of the installer arrive
    StopVerification,   // "Cancel" while the downloaded installer is checked
    StopClosing,   // "Cancel" while the main program is given time to close
    // Notices: OK.
    NoUpdate,
    KeptForLater,
    NotConnected,
    UnexpectedError,
};

struct Prompt {
    Topic topic;
    platform::Icon icon;
    QString text;
    // The button Enter presses in a question: No where Yes loses the user's work.
    platform::Answer defaultAnswer = platform::Answer::Yes;
};

// The question or notice of that topic; the unexpected error's text comes with its failure (see
// Outcome::notice), the offer's with its version.
Prompt promptFor(Topic topic, const QString &detail = {});

}   // namespace update
