// Sections: field table | creation and the launch check | conditions | events | reminders.
#include "progress/RatingSystem.h"

#include "platform/core/DateTime.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/RatingDialogueHandler.h"
#include "progress/Wallet.h"

namespace railsite {

using platform::DateTime;
using platform::Debug;
using platform::FormatFloat;
using platform::PlayerPrefs;

namespace {

const char* TypeName(RatingDialogueType t) {
    switch (t) {
        case RatingDialogueType::DayBased: return "DayBased";
        case RatingDialogueType::LaunchCountBased: return "LaunchCountBased";
        case RatingDialogueType::EventBaseds: return "EventBaseds";
        case RatingDialogueType::None: break;
    }
    return "None";
}

/// Hours from the stored time `text` to `now`; a text that does not parse is the earliest time.
float HoursSince(const std::string& text, const DateTime& now) {
    // Divided in double and only then narrowed: 5400 seconds give 1.5 hours. An empty text counts
    // as the earliest time, so the result is huge and exceeds any ordinary limit.
    return static_cast<float>(now.SecondsSince(DateTime::ParseOrEarliest(text)) / 3600.0);
}

}  // namespace

// ---- field table -----------------------------------------------------------------------------

void RatingSystem::Reflect(platform::TypeBuilder<RatingSystem>& b) {
    using R = RatingSystem;
    b.Field("OnLaunchDayLimit", &R::OnLaunchDayLimit)
        .Field("OnLaunchDayReminder", &R::OnLaunchDayReminder)
        .Field("OnLaunchLaunchLimit", &R::OnLaunchLaunchLimit)
        .Field("OnLaunchLaunchReminder", &R::OnLaunchLaunchReminder)
        .Enum("LaunchConditionType", &R::LaunchConditionType, {"AND", "OR"})
        .Field("RatingEvents", &R::RatingEvents)
        .Field("HoursSinceLastLaunch", &R::HoursSinceLastLaunch)
        .Field("HoursSinceDayBasedRatingStarted", &R::HoursSinceDayBasedRatingStarted)
        .Field("LaunchCount", &R::LaunchCount)
        .Field("RatingDialogueTemplate", &R::RatingDialogueTemplate)
        .Field("RatingDialogueInstance", &R::RatingDialogueInstance);
    b.Method("EventDidOccur", &R::EventDidOccur).Method("ShowRatingUnconditionaly", &R::ShowRatingUnconditionaly);
}

// Clears the static reference, so that the next instance to awake becomes the kept one.
void RatingSystem::ResetClassState() { Instance = nullptr; }

// ---- creation and the launch check -----------------------------------------------------------

void RatingSystem::Awake() {
    if (RatingSystem* kept = Instance.Get(); kept && kept != this) {
        Debug::Log("Destroying" + name());
        // Gone at the end of the frame; until then it must not run a launch check of its own.
        duplicate_ = true;
        platform::Destroy(gameObject());
    } else if (!kept) {
        Debug::Log("Assigning RatingSystem Instance");
        // Detached first, because a child would be destroyed along with its parent when the scene
        // goes.
        transform()->SetParent(nullptr);
        Instance = this;
        platform::DontDestroyOnLoad(gameObject());
        Debug::Log(name());
    }
    Debug::Log("RatingSystem Instance is " + Instance->name());
}

void RatingSystem::Start() {
    if (duplicate_) return;
    // Read once, so that both hour counts and the stored launch time refer to the same moment.
    const DateTime now = DateTime::Now();
    const std::string last = PlayerPrefs::GetString("LastLaunchTime");
    const std::string dayStart = PlayerPrefs::GetString("DayBasedRatingTimeStart");
    Debug::Log("Last Saved Time" + last);
    // On a first launch both hour fields keep their 0, so a positive day limit cannot be met yet;
    // the reference time starts now.
    if (last.empty()) {
        Debug::Log("Game Is Launching For The First Time");
        PlayerPrefs::SetString("DayBasedRatingTimeStart", now.ToString());
    } else {
        HoursSinceLastLaunch = HoursSince(last, now);
        HoursSinceDayBasedRatingStarted = HoursSince(dayStart, now);
    }
    Debug::Log("Hours Since Last Launch" + FormatFloat(HoursSinceLastLaunch));
    Debug::Log("Hours Since HoursSinceDayBasedRatingStarted" + FormatFloat(HoursSinceDayBasedRatingStarted));
    // Counted before the test, so the current launch is included: from an empty store with a limit
    // of 6, the sixth launch is the one that qualifies.
    LaunchCount = Wallet::Add("LaunchedCount", 1);
    const RatingDialogueType type = TestLaunchConditions();
    if (type != RatingDialogueType::None) {
        Debug::Log("Launch Conditions passed");
        OpenDialog(type);
    }
    // Written last, since the code above needs the previous launch's value, and written whether or
    // not a dialog opened.
    PlayerPrefs::SetString("LastLaunchTime", now.ToString());
}

void RatingSystem::ShowRatingUnconditionaly() {
    Debug::Log("Showing Rating ");
    // Without a template, RatingDialogueInstance keeps its earlier value; it is not cleared.
    if (!RatingDialogueTemplate) {
        Debug::LogError("RatingSystem: RatingDialogueTemplate is not set; no rating dialog");
        return;
    }
    RatingDialogueInstance = platform::Instantiate(RatingDialogueTemplate.Get());
}

void RatingSystem::OpenDialog(RatingDialogueType why) {
    ShowRatingUnconditionaly();
    if (platform::GameObject* dialog = RatingDialogueInstance.Get()) {
        // The reason has to be set on the new dialog before a button is pressed, because the
        // handler picks the reminder to start or stop from it.
        if (auto* handler = dialog->GetComponentInChildren<RatingDialogueHandler>(true)) handler->Type = why;
    }
}

// ---- conditions ------------------------------------------------------------------------------

RatingDialogueType RatingSystem::TestLaunchConditions() {
    // A pending reminder replaces the normal limit and is not added to it. With the defaults, 5
    // hours pass the limit of 4 but fail the reminder's 6, and 8 launches pass 6 but fail 12.
    const bool timeReminder = PlayerPrefs::GetInt("DayBasedRatingRemindMeLatterStarted") == 1;
    const bool launchReminder = PlayerPrefs::GetInt("LaunchCountRemindMeLatterStarted") == 1;
    const float hours = HoursSinceDayBasedRatingStarted;
    const bool timeOk = (!timeReminder && static_cast<float>(OnLaunchDayLimit) <= hours) ||
                        (timeReminder && static_cast<float>(OnLaunchDayReminder) <= hours);
    const bool launchOk = (!launchReminder && OnLaunchLaunchLimit <= LaunchCount) ||
                          (launchReminder && OnLaunchLaunchReminder <= LaunchCount);
    const bool due = LaunchConditionType == ConditionType::AND ? (timeOk && launchOk) : (timeOk || launchOk);
    RatingDialogueType result = RatingDialogueType::None;
    if (due) {
        // Testing has side effects: each condition that passed restarts its stored counter, so the
        // next dialog needs a full new span. Under OR, a condition that did not pass keeps
        // counting. When both pass, both restart and the later assignment wins, giving
        // LaunchCountBased; under AND that is the result of every successful test. The fields
        // LaunchCount and HoursSinceDayBasedRatingStarted keep their old values.
        if (timeOk) {
            ResetDayBasedRatingTimeStart();
            result = RatingDialogueType::DayBased;
        }
        if (launchOk) {
            ResetLaunchCount();
            result = RatingDialogueType::LaunchCountBased;
        }
    }
    Debug::Log("");
    Debug::Log(std::string("Testing Launch Conditions") + TypeName(result));
    return result;
}

// ---- events ----------------------------------------------------------------------------------

void RatingSystem::EventDidOccur(const std::string& eventName) {
    for (const RateEvent& e : RatingEvents) {
        if (e.RateEventName != eventName) continue;
        // The event's name is itself the preference key, so it must differ from the keys used for
        // other data, such as LaunchedCount. A name that is not in RatingEvents stores nothing.
        const int count = Wallet::Add(eventName, 1);
        Debug::Log("Events Occured " + std::to_string(count) + " Total Events To Occor " +
                   std::to_string(e.RateEventLimit) + " Event Name is " + eventName);
        // With a limit of 3, the first two occurrences are only counted; the third sets the
        // counter back to 0 and goes on to the dialog.
        if (count < e.RateEventLimit) continue;
        PlayerPrefs::SetInt(eventName, 0);
        Debug::Log("Showing Event Based Rating Dialogue");
        // The counter has restarted by now even if ratings are disabled. In that case no new
        // dialog is created, and only one that still exists has its reason changed.
        if (PlayerPrefs::GetInt("RatingSystemDisabled") != 1) {
            Debug::Log("Showing Event Based Rating");
            OpenDialog(RatingDialogueType::EventBaseds);
        } else if (platform::GameObject* dialog = RatingDialogueInstance.Get()) {
            if (auto* handler = dialog->GetComponentInChildren<RatingDialogueHandler>(true))
                handler->Type = RatingDialogueType::EventBaseds;
        }
        return;
    }
}

// Lets game code report an event without holding a reference to the scheduler. With no live
// instance the event is dropped, not queued for later.
void RatingSystem::ReportEvent(const std::string& eventName) {
    if (RatingSystem* scheduler = Instance.Get()) {
        scheduler->EventDidOccur(eventName);
    } else {
        Debug::LogWarning("RatingSystem: no scheduler is running; event '" + eventName + "' not counted");
    }
}

// ---- reminders -------------------------------------------------------------------------------

void RatingSystem::ResetDayBasedRatingTimeStart() {
    PlayerPrefs::SetString("DayBasedRatingTimeStart", DateTime::Now().ToString());
}

// Changes only the stored count; an instance's LaunchCount field keeps the value from its launch
// check.
void RatingSystem::ResetLaunchCount() { PlayerPrefs::SetInt("LaunchedCount", 0); }

// Moving the reference time makes the reminder's hours run from this call, not from the earlier
// start. The flag then makes the next launch check use OnLaunchDayReminder.
void RatingSystem::StartDayBasedRatingRemindMeLatter() {
    ResetDayBasedRatingTimeStart();
    PlayerPrefs::SetInt("DayBasedRatingRemindMeLatterStarted", 1);
}

// The count restarts along with the flag, so with the default of 12 the twelfth launch from now
// meets the reminder.
void RatingSystem::StartLaunchCountRemindMeLatter() {
    ResetLaunchCount();
    PlayerPrefs::SetInt("LaunchCountRemindMeLatterStarted", 1);
}

// Clears the flag only: the hours already elapsed still count, now against the normal day limit.
void RatingSystem::StopDayBasedRatingRemindMeLatter() { PlayerPrefs::SetInt("DayBasedRatingRemindMeLatterStarted", 0); }

void RatingSystem::StopLaunchCountRemindMeLatter() { PlayerPrefs::SetInt("LaunchCountRemindMeLatterStarted", 0); }

void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset() {
    ResetDayBasedRatingTimeStart();
    StopDayBasedRatingRemindMeLatter();
}

// Unlike the plain stop, this also discards the launches counted so far, so the normal limit
// starts again from 0.
void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
    ResetLaunchCount();
    StopLaunchCountRemindMeLatter();
}

// Clears the same key that EventDidOccur counts under, so the name must match the event's exactly.
void RatingSystem::ResetEventWithEventName(const std::string& eventName) { PlayerPrefs::SetInt(eventName, 0); }

}  // namespace railsite
