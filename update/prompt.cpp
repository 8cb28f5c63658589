#include "update/prompt.h"

#include "update/check_rules.h"

namespace update {

Prompt promptFor(Topic topic, const QString &detail)
{
    using platform::Icon;
    switch (topic) {
    case Topic::Offer: return {topic, Icon::Information, offerText(detail)};
    // Yes loses what the user has not saved in the main program: a stray Enter must not say it.
    case Topic::CloseMainProgram: return {topic, Icon::Question, closeMainProgramQuestion(), platform::Answer::No};
    case Topic::StopDownload: return {topic, Icon::Question, stopDownloadQuestion()};
    case Topic::StopVerification: return {topic, Icon::Question, stopVerificationQuestion()};
    case Topic::StopClosing: return {topic, Icon::Question, stopClosingQuestion()};
    case Topic::NoUpdate: return {topic, Icon::Information, noUpdateText()};
    case Topic::KeptForLater: return {topic, Icon::Information, keptForLaterText()};
    case Topic::NotConnected: return {topic, Icon::Exclamation, notConnectedText()};
    case Topic::UnexpectedError: return {topic, Icon::Critical, detail};
    }
    return {topic, Icon::Information, detail};
}

}   // namespace update
