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

/// Runs the built binary with `args` (no shell), capturing its output.
RunResult RunRailsite(const std::vector<std::string>& args);
/// Runs it as RunRailsite does, but kills it (SIGKILL, as a phone's system or a power cut ends an
/// app) `delayMs` milliseconds after its standard output first holds `line`; `killed` tells
/// whether it came to that. A run that neither shows the line nor ends in `maxSeconds` is killed too.
RunResult RunRailsiteKilledAfter(const std::vector<std::string>& args, const std::string& line, int delayMs,
                                 bool& killed, double maxSeconds = 120.0);
std::string ReadFile(const std::string& path);

}  // namespace railsite::test
