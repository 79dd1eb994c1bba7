// AudioSource over the device: what plays in headless runs (no device, state tracked from the
// clip's length), mixer parameters and the source's volume reaching its voice, and the scene's
// sounds ending when it unloads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "support/TestApp.h"

namespace railsite::test {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// Writes the lowest bytes of v, least significant first, as WAV requires. The rate 22050 is
// 0x5622, so four bytes come out as 22 56 00 00.
void Put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit mono 22050 Hz tone of `seconds`, with an extra chunk before the samples as some
// editors write.
void WriteTone(const fs::path& path, float seconds) {
    // The fraction is cut off: 0.5 s gives 11025 frames, each one 2-byte sample.
    const uint32_t rate = 22050, frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 36 bytes for the usual chunks, 12 for the
    // LIST chunk, then the samples. For 0.5 s that is 48 + 22050 = 22098.
    Put(out, 36 + 12 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    // This chunk is 8 bytes of header and 4 of content. A reader that expects the samples at a
    // fixed offset would stumble over it, so the decoder has to walk the chunks.
    out.write("LIST", 4);
    Put(out, 4, 4);
    out.write("INFO", 4);
    out.write("data", 4);
    Put(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(6.2831853 * 330 * i / rate))), 2);
}

// Gives each test a fresh app and an assets folder holding one half-second clip. The device starts
// closed; tests that need real voices open it themselves.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Chosen before the app exists, so whatever opens the device later gets SDL's silent
        // driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app_ = std::make_unique<TestApp>();
        assets_ = TempDir("audio-assets");
        fs::create_directories(assets_ + "/sounds");
        WriteTone(assets_ + "/sounds/half.wav", 0.5f);
        Application::dataPath = assets_;
    }
    // The app goes first, so its sources are gone before the device closes. Mixer levels are
    // shared by the whole process and return to 0 dB, or the next test would start with these.
    void TearDown() override {
        app_.reset();
        for (const char* p : {"MasterVolume", "MusicVolume", "EffectsVolume"}) AudioMixer::SetFloat(p, 0);
        AudioDevice::Get().Close();
    }
    // Builds a source without starting it. The clip is a bare file name, found in the sounds
    // folder under Application::dataPath.
    AudioSource* Source(const std::string& clip, const std::string& group = "Effects", bool loop = false) {
        auto* s = app_->Make("Source " + clip + group)->AddComponent<AudioSource>();
        s->clip = clip;
        s->outputGroup = group;
        s->loop = loop;
        return s;
    }

    std::unique_ptr<TestApp> app_;
    std::string assets_;
};

// With no device, the end is worked out from the clip's length: after 20 frames 0.33 s of 0.5 s
// have passed, after 40 frames 0.67 s. The looped source is past the same point and must still
// play.
TEST_F(AudioSourceTest, HeadlessPlaybackEndsWhenTheClipWouldAndLoopsUntilStopped) {
    ASSERT_FALSE(AudioDevice::Get().IsOpen());
    AudioSource* once = Source("half.wav");
    AudioSource* looped = Source("half.wav", "Music", true);
    once->Play();
    looped->Play();
    app_->Frames(20);  // a third of a second
    EXPECT_TRUE(once->isPlaying());
    app_->Frames(20);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    once->Play();  // plays again from the start
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(app_->log().Errors(), 0);
}

// Two sources in different groups ask for the same missing clip, and the error is logged once for
// both.
TEST_F(AudioSourceTest, AMissingClipLogsOnceAndNeverPlays) {
    AudioSource* a = Source("nope.wav");
    AudioSource* b = Source("nope.wav", "Music");
    a->Play();
    b->Play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(app_->log().Errors(), 1);
    EXPECT_NE(app_->log().Texts()[0].find("nope.wav"), std::string::npos);
}

// From the sounds folder this path leads back to an existing file, so the refusal must come from
// the name's form and not from a failed lookup.
TEST_F(AudioSourceTest, AClipNameThatIsAPathIsRefusedEvenWhenTheFileExists) {
    AudioSource* s = Source("../sounds/half.wav");
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(app_->log().Errors(), 1);
    EXPECT_NE(app_->log().Texts()[0].find("'../sounds/half.wav' is not a plain file name"), std::string::npos)
        << app_->log().Texts()[0];
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsTheObjectsActiveState) {
    GameObject* go = app_->Make("Radio");
    // The object is inactive while the fields are set, so the source first wakes with its clip and
    // playOnAwake in place. No frames run in between: play and stop follow SetActive at once.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = "half.wav";
    s->loop = true;
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MixerParametersAndVolumeReachTheVoices) {
    if (!AudioDevice::Get().Open()) GTEST_SKIP() << "no dummy audio driver";
    AudioSource* effect = Source("half.wav", "Effects", true);
    AudioSource* music = Source("half.wav", "Music", true);
    effect->Play();
    music->Play();
    ASSERT_NE(effect->voice(), 0u);
    ASSERT_NE(music->voice(), 0u);
    const AudioDevice& device = AudioDevice::Get();
    EXPECT_EQ(device.ChannelVolume(effect->voice()), 128);

    struct Case {
        const char* parameter;
        float decibels;
        int effects, music;  // channel volumes, 0..128
    } cases[] = {
        {"EffectsVolume", -6, 64, 128},
        {"MusicVolume", -80, 64, 0},
        {"MasterVolume", -6, 32, 0},
        {"MusicVolume", 0, 32, 64},
    };
    // The levels add up from case to case, as nothing is reset. -6 dB is a gain of about 0.501, so
    // 128 becomes 64; with Effects and Master both at -6 dB it is 0.501 * 0.501 * 128, about 32.
    // Music returns to 64 in the last case because Master is still lowered.
    for (const auto& c : cases) {
        ASSERT_TRUE(AudioMixer::SetFloat(c.parameter, c.decibels));
        EXPECT_EQ(device.ChannelVolume(effect->voice()), c.effects) << c.parameter << " " << c.decibels;
        EXPECT_EQ(device.ChannelVolume(music->voice()), c.music) << c.parameter << " " << c.decibels;
    }
    float db = 0;
    ASSERT_TRUE(AudioMixer::GetFloat("MasterVolume", db));
    EXPECT_FLOAT_EQ(db, -6);

    // The source's own volume reaches its voice at the end of the frame.
    effect->volume = 0.5f;
    app_->Frames(1);
    // Half of the 32 left by the last case.
    EXPECT_EQ(device.ChannelVolume(effect->voice()), 16);
    EXPECT_TRUE(effect->isPlaying());
}

TEST_F(AudioSourceTest, UnloadingTheSceneEndsItsSoundsButNotKeptOnes) {
    if (!AudioDevice::Get().Open()) GTEST_SKIP() << "no dummy audio driver";
    // Both sounds loop, so neither can end merely by reaching the end of its clip.
    AudioSource* sceneSound = Source("half.wav", "Effects", true);
    AudioSource* music = Source("half.wav", "Music", true);
    DontDestroyOnLoad(music->gameObject());
    sceneSound->Play();
    music->Play();
    // The id is taken before the load, since the source goes away with its scene; afterwards only
    // the device can be asked.
    const uint64_t sceneVoice = sceneSound->voice();
    app_->LoadScene(Fixture("render/box.json"));
    EXPECT_FALSE(AudioDevice::Get().IsPlaying(sceneVoice));
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace railsite::test
