#pragma once
// A file operation in the game folder with the offer of administrator rights. When Windows refuses
// the operation for lack of rights, the user is told so in plain words and asked whether to do it
// with administrator rights; Yes runs the elevated step (elevated_file_step.h) after the system's
// consent prompt. The window that asked keeps everything the user typed whatever the answer. Off
// Windows, and for anything but a refusal of rights, the operation's own failure is given as it was.
#include "platform/elevation/elevated_file_step.h"
#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

struct GameFolderResult {
    // Number 0: the operation was done, by this program or by the elevated step. Otherwise the
    // failure to report as the caller reports failures, unless told is set.
    Failure failure;
    // The user has been told already ("Nothing was changed." after No to the offer or at the consent
    // prompt): the caller shows nothing more and goes on as after a failure.
    bool told = false;
    bool done() const { return failure.number == 0 && !told; }
};

// The offer's question for the step, and what the user is told after a No.
QString elevationOfferText(const ElevatedFileStep &step);
QString nothingChangedText();

// Runs operation; if it fails because the game folder refuses this user, offers the step with
// administrator rights. A write step takes bytes (what operation writes); its source is made here.
GameFolderResult doInGameFolder(const ElevatedFileStep &step, const QByteArray &bytes,
                                const std::function<Failure()> &operation, QWidget *parent);

// The same for a delete or a copy whose operation tells only whether it worked.
GameFolderResult doInGameFolder(const ElevatedFileStep &step, const std::function<bool()> &operation, QWidget *parent);

// writeLines (text_file.h) with the offer.
GameFolderResult writeLinesInGameFolder(const QString &hostPath, const QStringList &lines, QWidget *parent,
                                        LoneLineFeed lineFeed = LoneLineFeed::EndsLine);

}   // namespace platform
