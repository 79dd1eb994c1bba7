#include "platform/input/Replay.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

using json = nlohmann::json;

std::string FrameToJson(int frameIndex, const InputFrame& frame) {
    json j;
    j["f"] = frameIndex;
    if (!frame.keys.empty()) j["k"] = frame.keys;
    if (frame.buttons) j["b"] = frame.buttons;
    if (frame.pointer != Vector2(0, 0)) j["p"] = {frame.pointer.x, frame.pointer.y};
    for (const TouchPoint& t : frame.touches) j["t"].push_back({t.id, t.position.x, t.position.y});
    if (!frame.axes.empty()) {
        json a = json::object();
        for (auto& [k, v] : frame.axes) {
            if (v != 0.0f) a[k] = v;
        }
        if (!a.empty()) j["a"] = a;
    }
    if (!frame.clickPath.empty()) j["click"] = frame.clickPath;
    if (!frame.holdPath.empty()) j["hold"] = frame.holdPath;
    if (frame.holdOffset != Vector2(0, 0)) j["ho"] = {frame.holdOffset.x, frame.holdOffset.y};
    if (frame.quit) j["quit"] = true;
    return j.dump();
}

static bool ReadVec2(const json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

static bool ReadTouches(const json& j, std::vector<TouchPoint>& out) {
    if (!j.is_array()) return false;
    for (const json& t : j) {
        if (!t.is_array() || t.size() != 3 || !t[0].is_number_integer()) return false;
        TouchPoint touch;
        touch.id = t[0].get<int64_t>();
        if (!ReadVec2(json::array({t[1], t[2]}), touch.position)) return false;
        out.push_back(touch);
    }
    return true;
}

bool FrameFromJson(const std::string& line, InputFrame& frame, std::string& error) {
    json j;
    try {
        j = json::parse(line);
    } catch (const json::parse_error& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!j.is_object()) {
        error = "a frame must be a JSON object";
        return false;
    }
    frame = InputFrame{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "f") {
            if (!v.is_number_integer()) return error = "'f' wants a frame number", false;
        } else if (k == "k") {
            if (!v.is_array()) return error = "'k' wants a list of key names", false;
            for (auto& e : v) {
                if (!e.is_string()) return error = "'k' wants a list of key names", false;
                frame.keys.insert(e.get<std::string>());
            }
        } else if (k == "b") {
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 255)
                return error = "'b' wants button bits 0..255", false;
            frame.buttons = static_cast<uint8_t>(v.get<int>());
        } else if (k == "p") {
            if (!ReadVec2(v, frame.pointer)) return error = "'p' wants [x, y]", false;
        } else if (k == "t") {
            if (!ReadTouches(v, frame.touches)) return error = "'t' wants a list of [finger id, x, y]", false;
        } else if (k == "a") {
            if (!v.is_object()) return error = "'a' wants {axis: value}", false;
            for (auto a = v.begin(); a != v.end(); ++a) {
                if (!a.value().is_number() || !std::isfinite(a.value().get<double>()))
                    return error = "axis '" + a.key() + "' wants a number", false;
                frame.axes[a.key()] = a.value().get<float>();
            }
        } else if (k == "click") {
            if (!v.is_string()) return error = "'click' wants a UI object path", false;
            frame.clickPath = v.get<std::string>();
        } else if (k == "hold") {
            if (!v.is_string()) return error = "'hold' wants a UI object path", false;
            frame.holdPath = v.get<std::string>();
        } else if (k == "ho") {
            if (!ReadVec2(v, frame.holdOffset)) return error = "'ho' wants [dx, dy]", false;
        } else if (k == "quit") {
            frame.quit = v.is_boolean() && v.get<bool>();
        } else {
            error = "unknown key '" + k + "'";
            return false;
        }
    }
    return true;
}

bool ReplaySource::Open(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "replay file '" + path + "' cannot be read";
        return false;
    }
    std::string line;
    int lineNo = 0;
    bool haveHeader = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        if (!haveHeader) {
            json h;
            try {
                h = json::parse(line);
            } catch (const json::parse_error&) {
                error = "replay file '" + path + "', line " + std::to_string(lineNo) + ": the header is not valid JSON";
                return false;
            }
            if (!h.is_object() || !h.contains("replay") || !h.contains("scene") || !h["scene"].is_string()) {
                error = "replay file '" + path + "', line " + std::to_string(lineNo) +
                        ": not a replay header (wants {\"replay\":1, \"scene\":...})";
                return false;
            }
            header_.scene = h["scene"].get<std::string>();
            if (h.contains("seed") && h["seed"].is_number_unsigned()) header_.seed = h["seed"].get<uint64_t>();
            if (h.contains("fixed_dt") && h["fixed_dt"].is_number()) header_.fixedDt = h["fixed_dt"].get<double>();
            if (h.contains("level") && h["level"].is_number_integer()) header_.level = h["level"].get<int>();
            if (h.contains("autoplay") && h["autoplay"].is_boolean()) header_.autoplay = h["autoplay"].get<bool>();
            haveHeader = true;
            continue;
        }
        InputFrame frame;
        std::string why;
        if (!FrameFromJson(line, frame, why)) {
            error = "replay file '" + path + "', line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        frames_.push_back(std::move(frame));
    }
    if (!haveHeader) {
        error = "replay file '" + path + "', line 1: the file is empty";
        return false;
    }
    return true;
}

bool ReplaySource::Poll(int, InputFrame& frame) {
    if (next_ >= frames_.size()) return false;
    frame = frames_[next_++];
    return true;
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "record file '" + path + "' cannot be written";
        return false;
    }
    json h;
    h["replay"] = 1;
    h["scene"] = header.scene;
    h["seed"] = header.seed;
    h["fixed_dt"] = header.fixedDt;
    if (header.level >= 0) h["level"] = header.level;
    if (header.autoplay) h["autoplay"] = true;
    out_ << h.dump() << '\n';
    return true;
}

void ReplayRecorder::Record(int frameIndex, const InputFrame& frame) {
    if (out_) out_ << FrameToJson(frameIndex, frame) << '\n';
}

void ReplayRecorder::Close() {
    if (out_.is_open()) out_.close();
}

}  // namespace platform
