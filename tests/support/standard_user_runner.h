#pragma once
// The start-up hook by which a test under Wine makes Tolvane_for_tests meet a game folder that its
// user may not change. Under Wine every program runs with an administrator's token and all files of
// a prefix belong to one Unix user, so no folder refuses one Tolvane and admits the elevated one:
// this runner refuses the first try in the game folder as Windows refuses a standard user
// ("Access is denied"), and then starts the elevated step the real way (ShellExecuteEx "runas" and
// its exit code). Since Wine shows no consent prompt, TOLVANE_ELEVATION_FOR_TESTS=standard-user-declines
// stands in for the user's No there: nothing is started and the request ends as the prompt's No
// ends it. Only Tolvane_for_tests installs it; the shipped Tolvane does not contain it.
#include "platform/elevation/elevated_file_step_runner.h"

#include <memory>

namespace test {

class StandardUserRunner final : public platform::ElevatedFileStepRunner {
public:
    static constexpr const char *kVariable = "TOLVANE_ELEVATION_FOR_TESTS";
    // The runner the environment asks for ("standard-user" or "standard-user-declines"),
    // installed; none otherwise.
    static std::unique_ptr<StandardUserRunner> installFromEnvironment();

    explicit StandardUserRunner(bool declines);
    ~StandardUserRunner() override;

    platform::Failure attempt(const platform::ElevatedFileStep &step,
                              const std::function<platform::Failure()> &operation) override;
    bool rightsRefuse(const platform::ElevatedFileStep &step) override;
    platform::ElevatedRun run(const QStringList &arguments) override;

private:
    bool declines;
};

}   // namespace test
