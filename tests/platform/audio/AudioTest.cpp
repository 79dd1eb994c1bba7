/*
 * Exercises the process-wide AudioDevice through SDL's dummy driver, reading gains, channel
 * volumes and playing states back instead of listening. The fixture writes its own tone files, and
 * most tests then open the device, load a looping and a short clip and start voices in mixer
 * groups. Clips, groups and levels belong to the shared device, so names are made unique per run
 * and teardown restores levels and pause before closing. The group tree is also tested alone, and
 * the last test checks the shipped sound files themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Debug.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Low byte first, as WAV requires: 0x5622 is written as 22 56.
void Put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
// The low half goes first, so together with Put16 all four bytes are in little-endian order.
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

// A 16-bit mono 22050 Hz sine, so the tests do not depend on the shipped sounds.
void WriteTone(const fs::path& path, float seconds) {
    // The fraction is cut off: 1 s gives 22050 frames and 44100 bytes of samples, while 0.05 s
    // gives 1102 frames.
    const uint32_t rate = 22050, frames = uint32_t(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 bytes of headers plus the samples, 44136 for the
    // 1 s tone.
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        Put16(out, uint16_t(int16_t(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

// Waits for a voice to end, bounded so a stuck mixer fails instead of hanging.
bool EndsWithin(VoiceId voice, std::chrono::milliseconds limit) {
    // The steady clock keeps the limit right if the system time is changed. The voice is asked
    // before the deadline is looked at, so one that has ended counts as a success even when the
    // limit has just passed.
    auto until = std::chrono::steady_clock::now() + limit;
    while (AudioDevice::Get().IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Leaves the device closed after SetUp, so a test can choose another driver or work without one.
// Both clip ids stay kNoClip until OpenWithClips has run.
class AudioTest : public ::testing::Test {
protected:
    AudioDevice& audio = AudioDevice::Get();
    std::string tag;
    fs::path dir;
    ClipId loopClip = kNoClip;   // 1 s tone, played looping
    ClipId shortClip = kNoClip;  // 50 ms tone

    void SetUp() override {
        Debug::SetConsole(false);
        // Set again for each test, because one of them switches to a driver that does not exist.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The device outlives a test when several run in one process; fresh paths and names keep
        // its caches and once-only warnings from carrying over.
        static int run = 0;
        // The process id keeps parallel runs apart, and the counter separates tests within one
        // process.
        tag = std::to_string(getpid()) + "_" + std::to_string(++run);
        dir = fs::temp_directory_path() / ("railsite_audio_" + tag);
        fs::create_directories(dir);
        WriteTone(dir / "tone.wav", 1.0f);
        WriteTone(dir / "short.wav", 0.05f);
    }
    void OpenWithClips() {
        ASSERT_TRUE(audio.Open());
        loopClip = audio.LoadClip((dir / "tone.wav").string());
        shortClip = audio.LoadClip((dir / "short.wav").string());
        ASSERT_TRUE(audio.IsAudible(loopClip));
        ASSERT_TRUE(audio.IsAudible(shortClip));
    }
    // Voices are stopped before the pause is lifted, so none of those held by it sounds again. The
    // error code keeps a failed folder removal from throwing out of the teardown.
    void TearDown() override {
        audio.StopAll();
        audio.SetPaused(false);
        for (const char* p : {"MasterVolume", "MusicVolume", "EffectsVolume"}) audio.SetFloat(p, 0.0f);
        audio.Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The output's full channel volume.
constexpr int kFullVolume = 128;

// The channel takes whole steps from 0 to 128: a gain of 0.501 gives 64.1 and rounds to 64, while
// 1.995 is first limited to 1 and gives 128.
int ExpectedChannelVolume(float gain) { return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * kFullVolume)); }

// Starts one voice in Effects, one in a child group of Effects and one in Music. The child must
// follow its parent's parameter exactly, Music must not, and Master must move all three.
TEST_F(AudioTest, ParametersScaleTheirGroupAndItsChildrenOnly) {
    OpenWithClips();
    // Groups stay in the shared device, so the tag keeps the name from being taken already when
    // the test repeats.
    const std::string engines = "Engines" + tag;
    ASSERT_TRUE(audio.Groups().AddGroup(engines, "Effects"));
    VoiceId effect = audio.Play(loopClip, "Effects", true, 1.0f);
    VoiceId engine = audio.Play(loopClip, engines, true, 1.0f);
    VoiceId music = audio.Play(loopClip, "Music", true, 1.0f);
    ASSERT_NE(effect, kNoVoice);
    ASSERT_NE(engine, kNoVoice);
    ASSERT_NE(music, kNoVoice);

    struct Case {
        const char* parameter;
        float decibels;
        float effects, music;  // expected gains of an Effects (and Engines) and a Music voice
    };
    const Case cases[] = {
        {"EffectsVolume", -6.0f, 0.501f, 1.0f},
        {"EffectsVolume", -80.0f, 0.0f, 1.0f},
        {"EffectsVolume", -200.0f, 0.0f, 1.0f},
        {"EffectsVolume", 6.0f, 1.995f, 1.0f},  // above unity: the channel saturates at 128
        {"MusicVolume", -6.0f, 1.0f, 0.501f},
        {"MusicVolume", -80.0f, 1.0f, 0.0f},
        {"MasterVolume", -6.0f, 0.501f, 0.501f},
        {"MasterVolume", -80.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.decibels));
        // Each case starts from 0 dB everywhere, so its expected gains come from one parameter
        // alone: -6 dB is 10^(-6/20), about 0.501.
        for (const char* p : {"MasterVolume", "MusicVolume", "EffectsVolume"}) audio.SetFloat(p, 0.0f);
        ASSERT_TRUE(audio.SetFloat(c.parameter, c.decibels));
        for (VoiceId v : {effect, engine}) {
            // The gain is read before the channel's limit: at +6 dB it is 1.995 here, while the
            // channel volume below stops at 128.
            EXPECT_NEAR(audio.EffectiveGain(v), c.effects, 0.001f);
            EXPECT_EQ(audio.ChannelVolume(v), ExpectedChannelVolume(c.effects));
        }
        EXPECT_NEAR(audio.EffectiveGain(music), c.music, 0.001f);
        EXPECT_EQ(audio.ChannelVolume(music), ExpectedChannelVolume(c.music));
    }
}

TEST_F(AudioTest, VoiceVolumeMultipliesWithTheGroupLevelAlsoForLaterVoices) {
    OpenWithClips();
    ASSERT_TRUE(audio.SetFloat("EffectsVolume", -6.0f));
    VoiceId v = audio.Play(loopClip, "Effects", true, 0.5f);  // started after the change
    // 0.501 from the group times 0.5 from the voice gives 0.2506, and 128 times that rounds to 32.
    EXPECT_NEAR(audio.EffectiveGain(v), 0.2506f, 0.001f);
    EXPECT_EQ(audio.ChannelVolume(v), 32);
    audio.SetVoiceVolume(v, 1.0f);
    EXPECT_EQ(audio.ChannelVolume(v), 64);
    audio.SetVoiceVolume(v, 7.0f);  // clamped to 1
    EXPECT_NEAR(audio.EffectiveGain(v), 0.501f, 0.001f);
    // Below zero the volume is held at 0, which silences the voice without stopping it.
    audio.SetVoiceVolume(v, -1.0f);
    EXPECT_EQ(audio.ChannelVolume(v), 0);
}

// Works on a device that was not opened, since the parameters do not need one. 123 is a marker
// that no valid level would produce, so it shows whether a failed read has touched db.
TEST_F(AudioTest, ParameterReadBackClampingAndUnknownNames) {
    LogCapture log;
    float db = 123.0f;
    ASSERT_TRUE(audio.SetFloat("MusicVolume", -12.5f));
    ASSERT_TRUE(audio.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -12.5f);
    // Too low a level is accepted and held at -80 dB without a warning, unlike the refused calls
    // further down.
    audio.SetFloat("MusicVolume", -500.0f);
    audio.GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, -80.0f);
    EXPECT_EQ(log.Warnings(), 0);

    db = 123.0f;
    // Parameter names are case-sensitive.
    EXPECT_FALSE(audio.SetFloat("musicvolume", -6.0f));
    EXPECT_FALSE(audio.GetFloat("Nope", db));
    EXPECT_FLOAT_EQ(db, 123.0f);
    // NaN is refused and the old level of 0 dB stays; stored, it would spread into every gain
    // computed from it.
    EXPECT_FALSE(audio.SetFloat("EffectsVolume", std::nanf("")));
    audio.GetFloat("EffectsVolume", db);
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_EQ(log.Warnings(), 2);
    EXPECT_EQ(log.CountPrefix("audio mixer: unknown parameter 'musicvolume'"), 1);
}

// Uses a tree of its own, so the shared device keeps its groups. Each of the five refused calls
// warns once, and the checks after them show that none left a trace.
TEST(MixerGroupTreeTest, RejectsTakenNamesAndMissingParentsKeepingTheTreeIntact) {
    LogCapture log;
    MixerGroupTree tree;
    EXPECT_FALSE(tree.AddGroup("Music", "Effects"));  // would re-parent Music
    EXPECT_FALSE(tree.AddGroup("Horns", "Nope"));
    EXPECT_FALSE(tree.AddGroup("", "Master"));
    EXPECT_FALSE(tree.ExposeParameter("MusicVolume", "Effects"));
    // Horns was refused above, so there is no such group to attach the parameter to.
    EXPECT_FALSE(tree.ExposeParameter("HornVolume", "Horns"));
    EXPECT_EQ(log.Warnings(), 5);

    EXPECT_TRUE(tree.IsWithin("Music", "Master"));
    EXPECT_FALSE(tree.IsWithin("Music", "Effects"));
    EXPECT_FALSE(tree.HasGroup("Horns"));
    // With Effects silent, Music at full gain proves that it still hangs where it did.
    tree.SetFloat("EffectsVolume", -80.0f);
    EXPECT_FLOAT_EQ(tree.Gain("Music"), 1.0f);
    // A name refused earlier is not used up and can be added once its parent exists. Levels
    // multiply down the tree: -20 dB is 0.1, so two of them give 0.01.
    ASSERT_TRUE(tree.AddGroup("Horns", "Effects"));
    ASSERT_TRUE(tree.ExposeParameter("HornVolume", "Horns"));
    tree.SetFloat("EffectsVolume", -20.0f);
    tree.SetFloat("HornVolume", -20.0f);
    EXPECT_NEAR(tree.Gain("Horns"), 0.01f, 1e-6f);
}

TEST_F(AudioTest, MissingOrBrokenFilePlaysSilentlyWithOneError) {
    OpenWithClips();
    {
        // The inner block closes the stream, so the text is on disk before the file is loaded. It
        // begins with RIFF, so a check of those four letters alone would accept it.
        std::ofstream junk(dir / "junk.wav", std::ios::binary);
        junk << "RIFF this is not a wave file at all";
    }
    for (const fs::path& file : {dir / "absent.wav", dir / "junk.wav"}) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        ClipId clip = audio.LoadClip(file.string());
        // A failed load is remembered too: the same path gives the same id, and the error count
        // stays at one.
        EXPECT_EQ(audio.LoadClip(file.string()), clip) << "cached by path";
        ASSERT_EQ(log.Errors(), 1);
        EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
        EXPECT_FALSE(audio.IsAudible(clip));
        EXPECT_EQ(audio.ClipLength(clip), 0.0f);

        VoiceId v = audio.Play(clip, "Effects", true, 1.0f);
        // A clip without sound yields kNoVoice, and the calls below must accept that id quietly,
        // so callers need not test for it.
        EXPECT_EQ(v, kNoVoice);
        EXPECT_FALSE(audio.IsPlaying(v));
        audio.Stop(v);
        audio.SetVoiceVolume(v, 0.5f);
        EXPECT_EQ(log.Errors(), 1);
    }
    // The good clips are unaffected.
    EXPECT_TRUE(audio.IsPlaying(audio.Play(shortClip, "Effects", false, 1.0f)));
}

// Ids stand for voices and not for channels. Once a voice has ended, its id reads as not playing
// and its channel volume as -1.
TEST_F(AudioTest, StopEndingAndIdsThatOutliveTheirVoice) {
    OpenWithClips();
    EXPECT_EQ(audio.LoadClip((dir / "tone.wav").string()), loopClip);
    EXPECT_NEAR(audio.ClipLength(loopClip), 1.0f, 0.01f);

    VoiceId loop = audio.Play(loopClip, "Effects", true, 1.0f);
    VoiceId once = audio.Play(shortClip, "Effects", false, 1.0f);
    EXPECT_NE(loop, once);
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_TRUE(audio.IsPlaying(once));

    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_EQ(audio.ChannelVolume(loop), -1);
    audio.Stop(loop);  // a second stop is harmless

    // A one-shot ends on its own; its id then stays valid and reads as not playing, even after its
    // channel went to another voice.
    ASSERT_TRUE(EndsWithin(once, std::chrono::seconds(5)));
    // Twenty new loops are enough to take up the channels the two ended voices left. An old id
    // that merely pointed at a channel would now read as playing.
    for (int i = 0; i < 20; ++i) audio.Play(loopClip, "Effects", true, 1.0f);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_FALSE(audio.IsPlaying(loop));
    audio.Stop(once);
}

// Forty loops must all sound together, so the channel count has to grow to at least that. After
// they stop, forty more fit without further growth, and the first ids stay ended although their
// channels are in use again.
TEST_F(AudioTest, ChannelsGrowWhenBusyAndAreReusedWhenFree) {
    OpenWithClips();
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(audio.Play(loopClip, "Effects", true, 1.0f));
    for (VoiceId v : voices) EXPECT_TRUE(audio.IsPlaying(v));
    const int grown = audio.ChannelCount();
    EXPECT_GE(grown, 40);

    for (VoiceId v : voices) audio.Stop(v);
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(audio.IsPlaying(audio.Play(loopClip, "Effects", true, 1.0f)));
    EXPECT_EQ(audio.ChannelCount(), grown);
    for (VoiceId v : voices) EXPECT_FALSE(audio.IsPlaying(v));
}

// The voice starts after the pause, so the pause has to cover new voices as well as running ones.
// It must then still be able to end once the pause is lifted.
TEST_F(AudioTest, PauseHoldsVoicesIncludingOnesStartedWhilePaused) {
    OpenWithClips();
    audio.SetPaused(true);
    VoiceId once = audio.Play(shortClip, "Effects", false, 1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // six times the clip's length
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.SetPaused(false);
    EXPECT_TRUE(EndsWithin(once, std::chrono::seconds(5)));
}

TEST_F(AudioTest, UnknownGroupWarnsOnceAndPlaysInMaster) {
    OpenWithClips();
    LogCapture log;
    // The tag makes the group name new to the device, whose once-only warning might otherwise have
    // been used up by an earlier run.
    VoiceId a = audio.Play(loopClip, "Voices" + tag, true, 1.0f);
    VoiceId b = audio.Play(loopClip, "Voices" + tag, true, 1.0f);
    VoiceId master = audio.Play(loopClip, "", true, 1.0f);
    EXPECT_EQ(log.Warnings(), 1);
    // Silencing Effects leaves these voices alone, while Master at -6 dB brings each to 64. That
    // places both unknown-group voices, and the one with an empty name, directly in Master.
    audio.SetFloat("EffectsVolume", -80.0f);
    audio.SetFloat("MasterVolume", -6.0f);
    for (VoiceId v : {a, b, master}) EXPECT_EQ(audio.ChannelVolume(v), 64);
}

// The failed open is the only error: loading, playing, pausing and setting levels all work quietly
// without a device. A later open then makes the waiting clip audible.
TEST_F(AudioTest, WithoutADeviceEverythingIsSilentAndClipsWaitForOpen) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    EXPECT_FALSE(audio.Open());
    EXPECT_EQ(log.Errors(), 1);

    // The clip gets its id without being decoded, and the same id is played after the device opens
    // below.
    ClipId clip = audio.LoadClip((dir / "tone.wav").string());
    VoiceId v = audio.Play(clip, "Effects", true, 1.0f);
    EXPECT_EQ(v, kNoVoice);
    audio.SetPaused(true);
    audio.SetPaused(false);
    audio.Stop(v);
    audio.StopAll();
    EXPECT_TRUE(audio.SetFloat("EffectsVolume", -6.0f));
    float db = 0.0f;
    EXPECT_TRUE(audio.GetFloat("EffectsVolume", db));
    EXPECT_FLOAT_EQ(db, -6.0f);
    EXPECT_EQ(log.Errors(), 1);

    // A device that turns up later decodes what was loaded meanwhile, and keeps the levels.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsAudible(clip));
    v = audio.Play(clip, "Effects", true, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(v));
    // The -6 dB set while there was no device still applies: 0.501 * 128 rounds to 64.
    EXPECT_EQ(audio.ChannelVolume(v), 64);
    EXPECT_EQ(log.Errors(), 1);
}

// Closing ends the voices but keeps the clips: the same id gives kNoVoice while closed and plays
// again after the reopen, without a second load.
TEST_F(AudioTest, CloseAndReopenKeepsClipIds) {
    OpenWithClips();
    VoiceId v = audio.Play(loopClip, "Music", true, 1.0f);
    audio.Close();
    EXPECT_FALSE(audio.IsPlaying(v));
    EXPECT_EQ(audio.Play(loopClip, "Music", true, 1.0f), kNoVoice);
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsPlaying(audio.Play(loopClip, "Music", true, 1.0f)));
}

// The shipped effects: each must decode, have the length the game expects, and the loops must
// join without a jump at the seam (a click every time they wrap).
struct WavInfo {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Reads the file independently of the device's decoder by walking its chunks. Input without a RIFF
// header gives zeros and no samples, which the checks on channels, bits and sample count then
// report.
WavInfo ReadWav(const fs::path& path) {
    WavInfo info;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The cast to uint8_t matters where char is signed: a byte such as 0xF0 would otherwise widen
    // to a negative number and fill the upper bits.
    auto u16 = [&](size_t at) { return unsigned(uint8_t(bytes[at])) | unsigned(uint8_t(bytes[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return info;
    // The first chunk follows the 12 bytes of RIFF, size and WAVE. A chunk is read only if its
    // 8-byte header fits in the file.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        size_t size = u32(at + 4);
        if (id == "fmt ") {
            // Offsets count from the chunk's start: 8 bytes of header and 2 of format tag come
            // before the channel count.
            info.channels = int(u16(at + 10));
            info.rate = int(u32(at + 12));
            info.bits = int(u16(at + 22));
        } else if (id == "data") {
            // Stops at the declared size or at the end of the file, whichever comes first, so a
            // data chunk cut short gives fewer samples instead of reading past the buffer.
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2)
                info.samples.push_back(int16_t(u16(i)));
        }
        // Chunks are padded to an even length, and the size does not count the padding: a chunk of
        // 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return info;
}

TEST_F(AudioTest, ShippedSoundsDecodeAndLoopsJoinSmoothly) {
    ASSERT_TRUE(audio.Open());
    struct Sound {
        const char* file;
        float minSeconds, maxSeconds;
        bool loops;
    };
    const Sound sounds[] = {
        {"engine_idle.wav", 1.5f, 3.0f, true}, {"engine_drive.wav", 1.0f, 3.0f, true},
        {"drill.wav", 0.5f, 3.0f, true},       {"blade.wav", 1.0f, 3.0f, true},
        {"music_loop.wav", 8.0f, 16.5f, true}, {"explosion.wav", 2.0f, 3.0f, false},
        {"click.wav", 0.01f, 0.2f, false},     {"pickup.wav", 0.05f, 0.8f, false},
        {"drop.wav", 0.05f, 0.8f, false},      {"rock_break.wav", 0.2f, 1.5f, false},
        {"gravel.wav", 1.5f, 3.0f, false},     {"rail_clank.wav", 0.2f, 1.5f, false},
        {"success.wav", 0.5f, 2.5f, false},
    };
    LogCapture log;
    uintmax_t total = 0;
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.file);
        fs::path path = fs::path(RAILSITE_SOURCE_ASSETS) / "sounds" / s.file;
        ASSERT_TRUE(fs::exists(path));
        total += fs::file_size(path);
        ClipId clip = audio.LoadClip(path.string());
        ASSERT_TRUE(audio.IsAudible(clip));
        EXPECT_GE(audio.ClipLength(clip), s.minSeconds);
        EXPECT_LE(audio.ClipLength(clip), s.maxSeconds);

        WavInfo wav = ReadWav(path);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        // Also guards the code below, which takes the first and last sample and a percentile of
        // the steps.
        ASSERT_GT(wav.samples.size(), 100u);
        const auto& x = wav.samples;
        // A seam is a click when it jumps further than nearly every step inside the file does.
        std::vector<int> steps;
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        // 99 of 100 steps are no larger than this one: with 22049 steps it is the one at index
        // 21828 in sorted order. Each file sets its own limit, so a loud, rough sound may jump
        // further than a soft one.
        const int p99 = steps[steps.size() * 99 / 100];
        if (s.loops) {
            // On wrapping, the first sample follows the last, so their difference is the step
            // heard at the seam.
            EXPECT_LE(std::abs(x.front() - x.back()), p99);
        } else {
            // One-shots start and end at rest.
            EXPECT_LT(std::abs(x.front()), 400);
            // 400 is a little over one percent of the 16-bit range.
            EXPECT_LT(std::abs(x.back()), 400);
        }
    }
    EXPECT_EQ(log.Errors(), 0);
    // All the listed sounds together must stay below 2 MiB.
    EXPECT_LT(total, 2u * 1024 * 1024);
}

}  // namespace
