#pragma once
// Replay files: JSON lines. The first line is a header naming the scene and the run's settings;
// every further line is one frame of input ({"f":N, "k":[keys], "b":buttons, "p":[x,y],
// "t":[[finger,x,y],...], "a":{axis:value}, "click":path, "hold":path, "ho":[dx,dy]}; empty parts are
// left out).
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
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
    /// Largest replay file read, 256 MiB (a recording grows by roughly 100 bytes a frame, so about
    /// eleven hours at 60 frames a second).
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;
    /// Longest line read, 1 MiB (a frame line is usually under 200 bytes).
    static constexpr size_t kMaxLineBytes = size_t{1} << 20;

    /// Reads and checks the whole file. False with `error` naming the file and the line.
    bool Open(const std::string& path, std::string& error);
    const ReplayHeader& Header() const { return header_; }
    bool Poll(int frameIndex, InputFrame& frame) override;
    /// Frames in the file (counted by Open).
    int FrameCount() const { return frameCount_; }

private:
    ReplayHeader header_;
    int frameCount_ = 0;
    // The checked file: frames are made from it one at a time as they are played, so memory stays
    // the file's size (a line of "{}" would otherwise cost a whole InputFrame for three bytes).
    std::string text_;
    size_t next_ = 0;  // offset of the line after the last one played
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
bool FrameFromJson(std::string_view line, InputFrame& frame, std::string& error);

}  // namespace platform
