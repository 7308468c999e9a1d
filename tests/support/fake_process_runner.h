#pragma once

#include "infrastructure/services/process_runner.h"

#include <stdexcept>
#include <vector>

namespace paginor::test {

// Records what it was asked to run and answers a fixed outcome.
struct FakeProcessRunner
{
    struct Run
    {
        QString program;
        QStringList arguments;
    };

    std::vector<Run> runs;
    std::optional<int> exitCode = 0;
    bool throws = false;

    ProcessRunner runner()
    {
        return [this](QString program, QStringList arguments) -> QCoro::Task<std::optional<int>> {
            runs.push_back({program, arguments});
            if (throws)
                throw std::runtime_error("no process");
            co_return exitCode;
        };
    }
};

} // namespace paginor::test
