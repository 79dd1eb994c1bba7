#pragma once
// A player data folder of a benchmark run's own under /tmp, removed with the object: a benchmark
// leaves nothing (preferences, downloaded settings) in the folder it was started from.
#include <string>

class TempDataDir {
public:
    /// `prefix` names the program, e.g. "render_bench". Path() is empty when /tmp is not writable.
    explicit TempDataDir(const std::string& prefix);
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
