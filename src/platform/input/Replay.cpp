/*
 * Turns input frames into single lines of JSON and back, and reads and writes replay files made of
 * them: a header line, then one frame per line. ReplaySource::Open loads the whole text and parses
 * each frame once just to check it, then Poll parses the kept text again, one frame per call.
 * ReplayRecorder works the other way: Open writes the header, Record appends frames and Close ends
 * the file. Both sides share the same short keys, so a key added to FrameToJson must also be added
 * to FrameFromJson, which rejects unknown ones.
 */
#include "platform/input/Replay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/DataFile.h"
#include "platform/core/Maths.h"
#include "platform/core/Time.h"

namespace platform {

using json = nlohmann::json;

// Empty and zero parts are left out to keep lines short; the reader starts from a fresh
// InputFrame, so a missing key means its default. Frame 12 with only button bit 1 set gives
// {"b":1,"f":12}.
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
            // Axes at rest are dropped, and when all of them are at rest the "a" key is not
            // written.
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

namespace {

// A JSON integer within [lo, hi]: narrowing a larger one would wrap it into range.
bool IntIn(const json& v, int64_t lo, int64_t hi, int64_t& out) {
    // Unsigned comes first because is_number_integer is true for unsigned values too, and reading
    // one above the int64_t range as signed would wrap it negative. The cast of hi needs hi to be
    // non-negative, as it is for each caller here. With hi 255, 300 is refused at once; -5 takes
    // the signed branch and fails the lo check below.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int64_t>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        out = v.get<int64_t>();
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

// A number a float holds: converting a double beyond the float range is undefined.
bool FloatOf(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // 1e39 is a finite double but lies above the largest float, about 3.4e38, so it is refused.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadVec2(const json& j, Vector2& out) {
    // out.x may already be set when the second number fails, so callers must drop the result on
    // false.
    return j.is_array() && j.size() == 2 && FloatOf(j[0], out.x) && FloatOf(j[1], out.y);
}

// Each finger as [id, x, y]: the id an integer, the position as 'p' has it.
bool ReadTouches(const json& j, std::vector<TouchPoint>& out) {
    if (!j.is_array()) return false;
    for (const json& t : j) {
        if (!t.is_array() || t.size() != 3) return false;
        TouchPoint touch;
        if (!IntIn(t[0], std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), touch.id))
            return false;
        if (!FloatOf(t[1], touch.position.x) || !FloatOf(t[2], touch.position.y)) return false;
        // Appends without clearing first; FrameFromJson passes the empty list of a fresh frame.
        out.push_back(touch);
    }
    return true;
}

// The line that starts at `offset`, without its newline; `offset` moves past it.
std::string_view NextLine(const std::string& text, size_t& offset) {
    // A last line without a newline makes find return npos, which min turns into the text size. In
    // "ab\ncd" the first call returns "ab" and moves offset to 3, the second returns "cd" and
    // stops at 5. The view points into text, so it is valid only while text stays unchanged.
    const size_t end = std::min(text.find('\n', offset), text.size());
    std::string_view line(text.data() + offset, end - offset);
    offset = std::min(end + 1, text.size());
    return line;
}

}  // namespace

// Reads what FrameToJson writes. On failure error says why and frame may be partly filled, so use
// it only after true.
bool FrameFromJson(std::string_view line, InputFrame& frame, std::string& error) {
    json j;
    try {
        j = json::parse(line);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers no double holds (1e400).
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!j.is_object()) {
        error = "a frame must be a JSON object";
        return false;
    }
    // Without this reset, keys and clicks of the previous frame would carry over when the caller
    // reuses its object.
    frame = InputFrame{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        int64_t number = 0;
        if (k == "f") {
            // Only the type is checked: the number itself is dropped, as playback follows the
            // order of lines. The comma expression sets error and returns false in one statement.
            if (!v.is_number_integer()) return error = "'f' wants a frame number", false;
        } else if (k == "k") {
            if (!v.is_array()) return error = "'k' wants a list of key names", false;
            for (auto& e : v) {
                if (!e.is_string()) return error = "'k' wants a list of key names", false;
                frame.keys.insert(e.get<std::string>());
            }
        } else if (k == "b") {
            // The range makes the narrowing below lossless; 256 would otherwise become 0.
            if (!IntIn(v, 0, 255, number)) return error = "'b' wants button bits 0..255", false;
            frame.buttons = static_cast<uint8_t>(number);
        } else if (k == "p") {
            if (!ReadVec2(v, frame.pointer)) return error = "'p' wants [x, y]", false;
        } else if (k == "t") {
            if (!ReadTouches(v, frame.touches)) return error = "'t' wants a list of [finger id, x, y]", false;
        } else if (k == "a") {
            if (!v.is_object()) return error = "'a' wants {axis: value}", false;
            for (auto a = v.begin(); a != v.end(); ++a) {
                float value = 0.0f;
                if (!FloatOf(a.value(), value)) return error = "axis '" + a.key() + "' wants a number", false;
                frame.axes[a.key()] = value;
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
            // A value other than true counts as no quit and is not an error.
            frame.quit = v.is_boolean() && v.get<bool>();
        } else {
            error = "unknown key '" + k + "'";
            return false;
        }
    }
    return true;
}

bool ReplaySource::Open(const std::string& path, std::string& error) {
    header_ = ReplayHeader{};
    next_ = 0;
    frameCount_ = 0;
    const std::string file = "replay file '" + path + "'";
    // Clearing text_ makes Poll return false after a failed Open, rather than play the frames
    // before the bad line.
    auto fail = [&](int line, const std::string& why) {
        error = file + ", line " + std::to_string(line) + ": " + why;
        text_.clear();
        frameCount_ = 0;
        return false;
    };
    std::string why;
    int longLine = 0;
    if (!DataFile::Read(path, {.maxBytes = kMaxFileBytes, .maxLineBytes = kMaxLineBytes}, text_, why,
                        &longLine)) {
        // A positive longLine is the number of the line to report; other read errors concern the
        // file as a whole.
        if (longLine > 0) return fail(longLine, why);
        error = file + " " + why;
        text_.clear();
        return false;
    }

    bool haveHeader = false;
    size_t offset = 0;
    // Blank lines are skipped but still counted, so the numbers in errors match the file.
    for (int lineNo = 1; offset < text_.size(); ++lineNo) {
        const std::string_view line = NextLine(text_, offset);
        if (line.empty()) continue;
        if (haveHeader) {
            InputFrame frame;
            // The parsed frame is thrown away; this pass finds a bad line before playback starts
            // and counts the frames.
            if (!FrameFromJson(line, frame, why)) return fail(lineNo, why);
            ++frameCount_;
            continue;
        }
        json h;
        try {
            h = json::parse(line);
        } catch (const json::exception&) {
            return fail(lineNo, "the header is not valid JSON");
        }
        if (!h.is_object() || !h.contains("replay") || !h.contains("scene") || !h["scene"].is_string())
            return fail(lineNo, "not a replay header (wants {\"replay\":1, \"scene\":...})");
        header_.scene = h["scene"].get<std::string>();
        // A seed that is not a non-negative integer is ignored and the header's default stays.
        if (h.contains("seed") && h["seed"].is_number_unsigned()) header_.seed = h["seed"].get<uint64_t>();
        if (h.contains("fixed_dt")) {
            // 0 is what recordings wrote for "not fixed"; anything else must be a frame a run can step.
            const double dt = h["fixed_dt"].is_number() ? h["fixed_dt"].get<double>() : -1.0;
            if (dt != 0.0 && !(dt >= Time::kMinFixedFrame && dt <= Time::kMaxFixedFrame))
                return fail(lineNo, "'fixed_dt' wants a frame length between " +
                                        FormatFloat(Time::kMinFixedFrame) + " and " +
                                        FormatFloat(Time::kMaxFixedFrame) + " seconds");
            header_.fixedDt = dt;
        }
        int64_t level = 0;
        if (h.contains("level") && h["level"].is_number_integer()) {
            // The upper limit lets the level fit an int. -1 is accepted although the recorder
            // leaves negative levels out.
            if (!IntIn(h["level"], -1, std::numeric_limits<int>::max(), level))
                return fail(lineNo, "'level' wants a level number");
            header_.level = static_cast<int>(level);
        }
        if (h.contains("autoplay") && h["autoplay"].is_boolean())
            header_.autoplay = h["autoplay"].get<bool>();
        haveHeader = true;
        // Playback starts just past the header; the loop goes on to check the frames but no longer
        // moves next_.
        next_ = offset;
    }
    // A file holding nothing but blank lines ends here too.
    if (!haveHeader) return fail(1, "the file is empty");
    return true;
}

// The frame index is ignored: each call takes the next non-blank line. At the end of the text it
// returns false and leaves frame untouched.
bool ReplaySource::Poll(int, InputFrame& frame) {
    while (next_ < text_.size()) {
        const std::string_view line = NextLine(text_, next_);
        if (line.empty()) continue;
        std::string unused;
        return FrameFromJson(line, frame, unused);  // Open has checked every line
    }
    return false;
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
    // An existing file at this path is emptied.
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
    // A negative level is omitted, so on reading the header keeps its default level.
    if (header.level >= 0) h["level"] = header.level;
    if (header.autoplay) h["autoplay"] = true;
    out_ << h.dump() << '\n';
    return true;
}

void ReplayRecorder::Record(int frameIndex, const InputFrame& frame) {
    // After a failed open or write the stream tests false, and further frames are skipped without
    // an error.
    if (out_) out_ << FrameToJson(frameIndex, frame) << '\n';
}

void ReplayRecorder::Close() {
    // Closing a stream that is not open would set its fail bit; the check also lets Close be
    // called twice.
    if (out_.is_open()) out_.close();
}

}  // namespace platform
