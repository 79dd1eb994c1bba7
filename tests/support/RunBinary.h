#pragma once
// Runs the railsite binary as a child process (whole-program tests).
#include <string>
#include <vector>

namespace railsite::test {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built binary with `args` (no shell), capturing its output; `env` adds NAME=VALUE
/// entries to the test's environment.
RunResult RunRailsite(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
std::string ReadFile(const std::string& path);

}  // namespace railsite::test
