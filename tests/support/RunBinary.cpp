#include "support/RunBinary.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestApp.h"

extern char** environ;

namespace railsite::test {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

/// Starts the binary with `args`, its output going to `outPath` and `errPath`; 0 when it failed.
pid_t Start(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{RAILSITE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, RAILSITE_BINARY, &fa, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

RunResult RunRailsite(const std::vector<std::string>& args) {
    std::string dir = TempDir("run");
    std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
    RunResult r;
    if (pid_t pid = Start(args, outPath, errPath)) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = ExitCodeOf(status);
    }
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    std::filesystem::remove_all(dir);
    return r;
}

RunResult RunRailsiteKilledAfter(const std::vector<std::string>& args, const std::string& line, int delayMs,
                                 bool& killed, double maxSeconds) {
    killed = false;
    std::string dir = TempDir("run");
    std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
    RunResult r;
    if (pid_t pid = Start(args, outPath, errPath)) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
        int status = 0;
        bool ended = false;
        while (!ended && Clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
            } else if (ReadFile(outPath).find(line) != std::string::npos) {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        // A run that ended during the delay is not killed (a signal to it would still "succeed").
        if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
        if (!ended) {
            killed = kill(pid, SIGKILL) == 0;
            waitpid(pid, &status, 0);
        }
        r.exitCode = ExitCodeOf(status);
    }
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace railsite::test
