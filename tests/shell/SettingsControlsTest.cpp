// The settings controls: volume sliders and the mixer, the quality drop-down and the engine's
// levels, click sounds, the slider label, the two-state toggle and the colour theme.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "shell/BackgroundMusicVolume.h"
#include "shell/ButtonClickSound.h"
#include "shell/EffectsVolume.h"
#include "shell/QualitySettingsDropDown.h"
#include "shell/ShellTestSupport.h"
#include "shell/SliderValueText.h"
#include "shell/TogleHandler.h"
#include "shell/UI_ColorApply.h"
#include "shell/UI_ColorSelector.h"

using namespace platform;
using namespace railsite;
using railsite::test::MakeLabel;
using railsite::test::ShellApp;

namespace {

// Reads a mixer parameter. If the lookup leaves db untouched, the NaN remains, and since NaN
// equals nothing, every EXPECT_EQ on the result fails instead of passing on a chance 0.
float Mixer(const std::string& parameter) {
    float db = std::numeric_limits<float>::quiet_NaN();
    AudioMixer::GetFloat(parameter, db);
    return db;
}

// The range matters to the tests below: a level above it is brought down to 0 dB, and one below it
// is raised to -80 dB.
Slider* MakeVolumeSlider(ShellApp& app) {
    auto* slider = app.Make("Slider")->AddComponent<Slider>();
    slider->minValue = -80.0f;
    slider->maxValue = 0.0f;
    return slider;
}

// What differs between the two volume components, so one test body can run both. The add function
// returns the shared base class, through which the test sets the slider and makes its calls.
struct VolumeKind {
    const char* key;
    const char* parameter;
    MixerVolumeSlider* (*add)(GameObject*);
};
// The lambdas capture nothing, which is what lets them convert to plain function pointers. The
// music entry has a store key that differs from its mixer parameter; for effects both have the
// same name.
const VolumeKind kVolumes[] = {
    {"BackgroundMusicVolume", "MusicVolume",
     [](GameObject* g) -> MixerVolumeSlider* { return g->AddComponent<BackgroundMusicVolume>(); }},
    {"EffectsVolume", "EffectsVolume",
     [](GameObject* g) -> MixerVolumeSlider* { return g->AddComponent<EffectsVolume>(); }},
};

}  // namespace

TEST(VolumeSliders, StartFromTheStoreSetTheMixerAndResetToZeroDecibels) {
    for (const VolumeKind& kind : kVolumes) {
        SCOPED_TRACE(kind.key);
        ShellApp app;
        // The mixer is reached through static calls and is not part of the app, so its values can
        // outlive a scene. Starting from -33 proves that the component writes the mixer even when
        // the store holds nothing.
        AudioMixer::SetFloat(kind.parameter, -33.0f);  // whatever an earlier scene left
        Slider* slider = MakeVolumeSlider(app);
        // Away from the expected 0, so the check after the first frame shows that the component
        // moved the slider.
        slider->value = -50.0f;
        MixerVolumeSlider* volume = kind.add(slider->gameObject());
        volume->Slide = slider;
        app.Frames(1);
        EXPECT_EQ(slider->value, 0.0f) << "a fresh installation starts at 0 dB";
        EXPECT_EQ(Mixer(kind.parameter), 0.0f);

        slider->value = -20.0f;  // the slider's change event calls SetValue
        // No listener is connected in this test, so the call is made by hand. It has to carry the
        // slider's value to both the store and the mixer.
        volume->SetValue();
        EXPECT_EQ(PlayerPrefs::GetFloat(kind.key), -20.0f);
        EXPECT_EQ(Mixer(kind.parameter), -20.0f);

        // A reset has to bring the slider, the store and the mixer back together; if one were
        // missed, the old level would return at the next start.
        volume->ResetToDefault();
        EXPECT_EQ(slider->value, 0.0f);
        EXPECT_EQ(PlayerPrefs::GetFloat(kind.key), 0.0f);
        EXPECT_EQ(Mixer(kind.parameter), 0.0f);
        EXPECT_EQ(app.log().Warnings(), 0);
    }
}

// A stored level can be NaN or far outside the range. The component corrects it at the start and
// writes the corrected value back, so the store and the mixer agree afterwards.
TEST(VolumeSliders, StoredLevelsThatAreNoVolumeAreBroughtIntoRangeWithOneWarning) {
    struct Case {
        float stored;
        bool withSlider;
        // The level expected in the mixer and in the store alike.
        float level;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN becomes 0 dB with or without a slider. With a slider its own ends are the limits, so
    // 1e30 gives 0 and -1e30 gives -80. Without one the upper limit is 20, so 500 gives 20. The
    // last case lies within the range and stays as it is.
    for (const Case& c : {Case{nan, true, 0.0f}, Case{1e30f, true, 0.0f}, Case{-1e30f, true, -80.0f},
                          Case{nan, false, 0.0f}, Case{500.0f, false, 20.0f}, Case{-12.5f, true, -12.5f}}) {
        SCOPED_TRACE(::testing::Message() << c.stored << (c.withSlider ? " with slider" : " alone"));
        ShellApp app;
        PlayerPrefs::SetFloat("BackgroundMusicVolume", c.stored);
        auto* volume = app.Make("Music Volume")->AddComponent<BackgroundMusicVolume>();
        if (c.withSlider) volume->Slide = MakeVolumeSlider(app);
        // The second frame would expose a warning that repeats every frame.
        app.Frames(2);
        EXPECT_EQ(Mixer("MusicVolume"), c.level);
        EXPECT_EQ(PlayerPrefs::GetFloat("BackgroundMusicVolume"), c.level);
        // NaN compares unequal to every level, so the NaN cases also expect one warning; only
        // -12.5 expects none.
        EXPECT_EQ(app.log().Warnings(), c.level == c.stored ? 0 : 1);
    }
}

// The same particles are drawn at each level in turn: none at Low, half at Medium, all at High.
// The shadow distance grows with the level too, from 0 through 30 to 60.
TEST(QualityLevels, NamedLowMediumHighAndTheRendererDrawsLessAtLow) {
    ShellApp app({.physics = false});
    EXPECT_EQ(QualitySettings::LevelCount(), 3);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "a run starts at today's look";
    auto* dust = app.Make("Dust")->AddComponent<ParticleEffect>();
    dust->rate = 600.0f;
    dust->lifetime = 5.0f;
    // Half a second at 600 per second makes roughly 300 particles, and with a lifetime of 5 s none
    // has died yet. The lower bound of 100 only ensures that there are enough to tell the levels
    // apart.
    app.Frames(30);
    // Taken once before the loop. No frame is stepped inside it, so the number alive stays the
    // same while the levels change.
    const int living = dust->ParticleCount();
    ASSERT_GT(living, 100);

    struct Expect {
        int level;
        float shadowDistance;
        int particles;
    };
    // Medium rounds the half up: 301 living particles would give 151 drawn.
    for (const Expect& e :
         {Expect{0, 0.0f, 0}, Expect{1, 30.0f, (living + 1) / 2}, Expect{2, 60.0f, living}}) {
        QualitySettings::SetQualityLevel(e.level);
        RenderFrame frame;
        RenderSystem::BuildFrame(frame, nullptr);
        EXPECT_EQ(frame.shadowDistance, e.shadowDistance) << QualitySettings::Current().name;
        EXPECT_EQ(static_cast<int>(frame.particles.size()), e.particles) << QualitySettings::Current().name;
    }
    // Levels outside the list are clamped to its nearest end: 9 becomes 2 and -1 becomes 0.
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

// The start value and the reset value differ: with nothing stored the component selects level 0,
// while ResetToDefault selects level 1.
TEST(QualitySettingsDropDown, ListsTheLevelsAppliesTheChoiceAtOnceAndResetsToOne) {
    ShellApp app;
    auto* dropdown = app.Make("Quality")->AddComponent<Dropdown>();
    auto* quality = dropdown->gameObject()->AddComponent<QualitySettingsDropDown>();
    // Carries a change of the drop-down to the component, so the SetValue(2) below goes the whole
    // way from the control to the engine and the store.
    dropdown->onValueChanged.AddListener([quality] { quality->SetValue(); });
    app.Frames(1);
    EXPECT_EQ(dropdown->options, QualitySettings::names());
    EXPECT_EQ(dropdown->value, 0) << "a fresh installation";
    // The engine itself starts at level 2, so a 0 here shows that the component applied its own
    // start value.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    dropdown->SetValue(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel"), 2);
    quality->ResetToDefault();
    EXPECT_EQ(dropdown->value, 1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel"), 1);
}

TEST(QualitySettingsDropDown, AStoredLevelOutsideTheListIsClampedWithOneWarning) {
    // Pairs of the stored level and the level it is clamped to. The corrected number is written
    // back too, so the drop-down, the engine and the store end up equal.
    for (auto [stored, level] : {std::pair{7, 2}, std::pair{-3, 0}}) {
        ShellApp app;
        PlayerPrefs::SetInt("QualityLevel", stored);
        auto* dropdown = app.Make("Quality")->AddComponent<Dropdown>();
        dropdown->gameObject()->AddComponent<QualitySettingsDropDown>();
        app.Frames(1);
        EXPECT_EQ(dropdown->value, level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel"), level);
        EXPECT_EQ(app.log().Warnings(), 1);
    }
}

TEST(ButtonClickSound, EveryKindOfControlClicksThroughItsOwnTwoDimensionalSource) {
    struct Control {
        const char* name;
        void (*use)(GameObject*);
    };
    // Each entry uses its control as a player would. The toggle is switched off because a new one
    // starts on, so this is a real change.
    const Control controls[] = {
        {"button", [](GameObject* g) { g->GetComponent<Button>()->Press(); }},
        {"slider", [](GameObject* g) { g->GetComponent<Slider>()->SetValue(0.5f); }},
        {"toggle", [](GameObject* g) { g->GetComponent<Toggle>()->SetIsOn(false); }},
        {"drop-down", [](GameObject* g) { g->GetComponent<Dropdown>()->SetValue(1); }},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        ShellApp app;
        GameObject* go = app.Make(control.name);
        const std::string kind = control.name;
        if (kind == "button") go->AddComponent<Button>();
        if (kind == "slider") go->AddComponent<Slider>();
        if (kind == "toggle") go->AddComponent<Toggle>();
        // Two options, so that choosing index 1 is a valid choice.
        if (kind == "drop-down") go->AddComponent<Dropdown>()->options = {"a", "b"};
        auto* click = go->AddComponent<ButtonClickSound>();
        // The component obtains its source during this frame; Audio was not assigned by the test.
        app.Frames(1);
        AudioSource* audio = click->Audio.Get();
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->gameObject(), go);
        EXPECT_EQ(audio->clip, "click.wav");
        EXPECT_EQ(audio->outputGroup, "Effects");
        EXPECT_FALSE(audio->isPlaying()) << "silent until used";
        control.use(go);
        EXPECT_TRUE(audio->isPlaying());
    }
}

// The text is composed at the moment the label is enabled. Moving the slider later leaves it
// outdated until the label is switched off and on again.
TEST(SliderValueText, WritesTheValueWhenEnabledNotWhileTheSliderMoves) {
    ShellApp app;
    auto* slider = app.Make("Slider")->AddComponent<Slider>();
    slider->maxValue = 100.0f;
    slider->value = 42.5f;
    Text* label = MakeLabel("Label");
    // Inactive while the component is added and filled in, so that its enabling step first runs
    // when the prefix, the text and the slider are all set.
    label->gameObject()->SetActive(false);
    auto* shown = label->gameObject()->AddComponent<SliderValueText>();
    shown->Prefix = "Music ";
    shown->Postfix = " dB";
    shown->T = label;
    shown->SliderValue = slider;
    label->gameObject()->SetActive(true);
    // Read without stepping a frame: activating the object writes the text at once.
    EXPECT_EQ(label->text, "Music 42.5 dB");
    slider->SetValue(10.0f);
    app.Frames(2);
    EXPECT_EQ(label->text, "Music 42.5 dB");
    label->gameObject()->SetActive(false);
    label->gameObject()->SetActive(true);
    // A whole number is written without decimals, while 42.5 above kept its fraction.
    EXPECT_EQ(label->text, "Music 10 dB");
}

TEST(TogleHandler, ShowsTheObjectOfTheToggleStateOnTheNextFrame) {
    ShellApp app;
    auto* toggle = app.Make("Toggle")->AddComponent<Toggle>();
    GameObject* on = app.Make("On");
    GameObject* off = app.Make("Off");
    // The handler gets no reference to the toggle; it sits on the same object and finds it there.
    auto* handler = toggle->gameObject()->AddComponent<TogleHandler>();
    handler->OnOn = on;
    handler->OnOff = off;
    // Both objects start active, so the first frame has to hide the one that does not match the
    // toggle, which starts on.
    app.Frames(1);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    toggle->SetIsOn(false);
    app.Frames(1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

namespace {

// One control for each way a theme colour is applied: a plain image, an inverted image, a button
// that also has an image, and a text of the secondary kind.
struct ThemedControls {
    Image* image = nullptr;
    Image* inverted = nullptr;
    Button* button = nullptr;
    Text* secondaryText = nullptr;

    explicit ThemedControls(ShellApp& app) {
        image = app.Make("Image")->AddComponent<Image>();
        image->gameObject()->AddComponent<UI_ColorApply>();
        inverted = app.Make("Inverted")->AddComponent<Image>();
        inverted->gameObject()->AddComponent<UI_ColorApply>()->Inverted = true;
        GameObject* b = app.Make("Button");
        // A grey that no theme in these tests produces, so an image that was recoloured by mistake
        // would be noticed.
        b->AddComponent<Image>()->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
        button = b->AddComponent<Button>();
        b->AddComponent<UI_ColorApply>()->Inverted = true;
        secondaryText = MakeLabel("Label");
        secondaryText->gameObject()->AddComponent<UI_ColorApply>()->Type = ContentType::Secondary;
    }
};

// Compares with a small tolerance, because inverted channels come from a subtraction such as 1 -
// 0.2 and need not match the literal exactly.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

}  // namespace

// With an empty preference store every channel, alpha included, comes out as 0. Inverting turns
// the three colour channels into 1 and leaves alpha at 0, so the inverted image is invisible too.
TEST(ColorTheme, WithoutAStoreThemedControlsGoTransparentBlack) {
    ShellApp app;
    ThemedControls themed(app);
    app.Frames(1);
    ExpectColor(themed.image->color, Color(0, 0, 0, 0));
    ExpectColor(themed.inverted->color, Color(1, 1, 1, 0));  // the inverse keeps the alpha
    ExpectColor(themed.button->normalColor, Color(0, 0, 0, 0));
    ExpectColor(themed.secondaryText->color, Color(0, 0, 0, 0));
}

TEST(ColorTheme, TheStoreThemesImagesButtonsAndTextsWithinAFrame) {
    ShellApp app;
    ThemedControls themed(app);
    auto* store = app.Make("Theme")->AddComponent<UI_ColorSelector>();
    const Color main(0.2f, 0.4f, 0.6f, 1.0f), secondary(0.9f, 0.1f, 0.1f, 0.8f);
    // The order is main, secondary, main text, secondary text. The label is of the secondary kind
    // and takes the fourth colour, whose blue of 0.2 is also what SecondaryTextColorB is checked
    // for.
    store->SelectedColorBlock = {main, secondary, Color(0.1f, 0.1f, 0.1f, 1.0f),
                                 Color(0.7f, 0.7f, 0.2f, 1.0f)};
    app.Frames(2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MainColorG"), 0.4f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SecondaryTextColorB"), 0.2f);
    ExpectColor(themed.image->color, main);
    // Each channel is one minus the main colour's: 0.2, 0.4, 0.6 become 0.8, 0.6, 0.4.
    ExpectColor(themed.inverted->color, Color(0.8f, 0.6f, 0.4f, 1.0f));
    // Button colours ignore Inverted, and a control with a button leaves its image alone.
    ExpectColor(themed.button->normalColor, main);
    ExpectColor(themed.button->highlightedColor, main);
    ExpectColor(themed.button->pressedColor, secondary);
    ExpectColor(themed.button->GetComponent<Image>()->color, Color(0.5f, 0.5f, 0.5f, 1.0f));
    ExpectColor(themed.secondaryText->color, Color(0.7f, 0.7f, 0.2f, 1.0f));

    // Changes the block while the theme is running: the store has to pick up the edit without
    // being told, and the image has to follow within a single frame.
    store->SelectedColorBlock.MainColor = Color(1, 0, 0, 1);
    app.Frames(1);
    ExpectColor(themed.image->color, Color(1, 0, 0, 1));
}
