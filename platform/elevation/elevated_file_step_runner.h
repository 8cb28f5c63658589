#pragma once
// How a file operation in the game folder is tried, judged and done with administrator rights,
// behind one seam: the program uses the system's ways (elevated_file_step_system.h); a test puts
// in its own answer to the consent prompt, or its own refusal where the test machine refuses
// nothing.
#include "platform/elevation/elevated_file_step.h"
#include "platform/elevation/elevated_file_step_system.h"
#include "platform/failure.h"

#include <QStringList>
#include <functional>

namespace platform {

class ElevatedFileStepRunner {
public:
    virtual ~ElevatedFileStepRunner() = default;
    // The first try, by this program with its user's rights: runs operation, gives its failure.
    virtual Failure attempt(const ElevatedFileStep &step, const std::function<Failure()> &operation);
    // Whether the failed try was refused for lack of rights (rightsRefuse of the system).
    virtual bool rightsRefuse(const ElevatedFileStep &step);
    // The elevated Tolvane started with the arguments through the consent prompt (runElevated).
    virtual ElevatedRun run(const QStringList &arguments);
};

ElevatedFileStepRunner &elevatedFileStepRunner();
// Installs another runner (not owned); nullptr restores the system's.
void setElevatedFileStepRunner(ElevatedFileStepRunner *replacement);

}   // namespace platform
