#include "update/outcome.h"

#include "update/check_rules.h"

namespace update {

Outcome Outcome::of(What what)
{
    switch (what) {
    case What::ItemMissing:
    case What::SizeNotAboveZero: return {what, {kInvalidValue, QStringLiteral("Invalid property value")}};
    case What::SizeNotANumber: return {what, {13, QStringLiteral("Type mismatch")}};
    case What::SizeBeyondRange: return {what, {6, QStringLiteral("Overflow")}};
    default: return {what, {}};
    }
}

Outcome Outcome::failed(What what, const platform::Failure &failure) { return {what, failure}; }

Report Outcome::report() const
{
    switch (happened) {
    case What::NoUpdate: return Report::NoUpdate;
    case What::KeptForLater: return Report::KeptForLater;
    case What::Declined:
    case What::InstallerStarted:
    case What::Cancelled:
    case What::WindowClosed: return Report::Nothing;
    case What::ItemMissing:
    case What::SizeNotAboveZero: return Report::NotConnected;
    default: return Report::UnexpectedError;
    }
}

std::optional<Prompt> Outcome::notice() const
{
    switch (report()) {
    case Report::NoUpdate: return promptFor(Topic::NoUpdate);
    case Report::KeptForLater: return promptFor(Topic::KeptForLater);
    case Report::NotConnected: return promptFor(Topic::NotConnected);
    case Report::UnexpectedError: return promptFor(Topic::UnexpectedError, unexpectedErrorText(told));
    case Report::Nothing: break;
    }
    return std::nullopt;
}

bool Outcome::checkAgain() const
{
    return happened == What::NoUpdate || happened == What::Declined || happened == What::KeptForLater;
}

bool Outcome::endsUpdater() const
{
    return happened == What::InstallerStarted || happened == What::Cancelled || happened == What::WindowClosed;
}

}   // namespace update
