/*
 * Makes file steps aimed at the game folder fail as if for lack of rights, while other steps run
 * normally. Constructing the runner registers it and destroying it takes it out, so the owner must
 * keep it alive as long as it should act. attempt and rightsRefuse share one test, so they agree
 * on which steps are refused.
 */
#include "standard_user_runner.h"

#include "platform/files/paths.h"

namespace test {
namespace {

bool inGameFolder(const platform::ElevatedFileStep &step)
{
    return platform::targetAllowed(step.kind, step.target, platform::hostPath(platform::haloDir()));
}

}   // namespace

std::unique_ptr<StandardUserRunner> StandardUserRunner::installFromEnvironment()
{
    const QString mode = qEnvironmentVariable(kVariable);
    // An unset variable reads as an empty string, matches neither mode and so registers nothing.
    if (mode != QLatin1String("standard-user") && mode != QLatin1String("standard-user-declines"))
        return nullptr;
    return std::make_unique<StandardUserRunner>(mode == QLatin1String("standard-user-declines"));
}

StandardUserRunner::StandardUserRunner(bool declinesConsent) : declines(declinesConsent)
{
    platform::setElevatedFileStepRunner(this);
}

StandardUserRunner::~StandardUserRunner()
{
    // A runner registered after this one stays in place.
    if (&platform::elevatedFileStepRunner() == this)
        platform::setElevatedFileStepRunner(nullptr);
}

// operation is not called for a refused step.
platform::Failure StandardUserRunner::attempt(const platform::ElevatedFileStep &step,
                                              const std::function<platform::Failure()> &operation)
{
    // ERROR_ACCESS_DENIED, as Windows gives it for a standard user's write under Program Files.
    if (inGameFolder(step))
        return {5, QStringLiteral("Access is denied")};
    return operation();
}

bool StandardUserRunner::rightsRefuse(const platform::ElevatedFileStep &step) { return inGameFolder(step); }

platform::ElevatedRun StandardUserRunner::run(const QStringList &arguments)
{
    if (!declines)
        return ElevatedFileStepRunner::run(arguments);
    platform::ElevatedRun declined;
    declined.declined = true;
    return declined;
}

}   // namespace test
