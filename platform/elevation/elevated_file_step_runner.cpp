#include "platform/elevation/elevated_file_step_runner.h"

namespace platform {
namespace {

ElevatedFileStepRunner systemRunner;
ElevatedFileStepRunner *installed = nullptr;

}   // namespace

Failure ElevatedFileStepRunner::attempt(const ElevatedFileStep &, const std::function<Failure()> &operation)
{
    return operation();
}

bool ElevatedFileStepRunner::rightsRefuse(const ElevatedFileStep &step) { return platform::rightsRefuse(step); }

ElevatedRun ElevatedFileStepRunner::run(const QStringList &arguments) { return runElevated(arguments); }

ElevatedFileStepRunner &elevatedFileStepRunner() { return installed ? *installed : systemRunner; }

void setElevatedFileStepRunner(ElevatedFileStepRunner *replacement) { installed = replacement; }

}   // namespace platform
