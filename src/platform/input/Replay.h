#pragma once
// Replay files: JSON lines. The first line is a header naming the scene and the run's settings;
// every further line is one frame of input ({"f":N, "k":[keys], "b":buttons, "p":[x,y],
// "a":{axis:value}, "click":path, "hold":path, "ho":[dx,dy]}; empty parts are left out).
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/InputState.h"

namespace platform {

struct ReplayHeader {
    std::string scene;
    uint64_t seed = 0;
    double fixedDt = 0.0;
    int level = -1;  // the level an autoplay recording played, -1 when none
    bool autoplay = false;
};

/// Plays a recorded file back frame by frame.
class ReplaySource final : public InputSource {
public:
    /// Reads and checks the whole file. False with `error` naming the file and the line.
    bool Open(const std::string& path, std::string& error);
    const ReplayHeader& Header() const { return header_; }
    bool Poll(int frameIndex, InputFrame& frame) override;
    int FrameCount() const { return static_cast<int>(frames_.size()); }

private:
    ReplayHeader header_;
    std::vector<InputFrame> frames_;
    size_t next_ = 0;
};

/// Writes the frames a run consumed.
class ReplayRecorder {
public:
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    void Record(int frameIndex, const InputFrame& frame);
    void Close();
    bool IsOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
};

/// One frame as a JSON line (no trailing newline), and back.
std::string FrameToJson(int frameIndex, const InputFrame& frame);
bool FrameFromJson(const std::string& line, InputFrame& frame, std::string& error);

}  // namespace platform
