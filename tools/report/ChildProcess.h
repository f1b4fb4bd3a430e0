// Plays one game as a process of its own: its standard output is watched for the summary line,
// its error output goes to a file, and it is killed once it runs past its wall-time limit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/report/RunOutcome.h"

namespace report {

// Runs `program` with `arguments` and waits for it [Limits: timeoutSeconds > 0]. Safe to call from
// several threads at once: each process sees only its own pipe.
ChildEnd RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& errorFile, double timeoutSeconds);

}  // namespace report
