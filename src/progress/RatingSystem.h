#pragma once
// The rate-us scheduler: counts launches, the hours since a reference time and named game events,
// and opens the rating dialog when a threshold is reached. One instance lives from the first scene
// to the end of the process; every count and flag persists in the preference store.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

enum class ConditionType : int { AND = 0, OR = 1 };
/// Why the rating dialog was opened.
enum class RatingDialogueType : int { None = 0, DayBased = 1, LaunchCountBased = 2, EventBaseds = 3 };

/// A counted game event: its limit of occurrences opens the dialog.
struct RateEvent {
    std::string RateEventName;
    int RateEventLimit = 0;

    static void Reflect(platform::TypeBuilder<RateEvent>& b) {
        b.Field("RateEventName", &RateEvent::RateEventName).Field("RateEventLimit", &RateEvent::RateEventLimit);
    }
};

class RatingSystem final : public platform::Behaviour {
public:
    /// Hours since the reference time that open the dialog, while no time reminder is pending.
    int OnLaunchDayLimit = 4;
    /// The same while the time reminder is pending.
    int OnLaunchDayReminder = 6;
    /// Launches that open the dialog, while no launch reminder is pending.
    int OnLaunchLaunchLimit = 6;
    /// The same while the launch reminder is pending.
    int OnLaunchLaunchReminder = 12;
    ConditionType LaunchConditionType = ConditionType::OR;
    std::vector<RateEvent> RatingEvents;
    /// Hours since the previous launch (for the log).
    float HoursSinceLastLaunch = 0.0f;
    float HoursSinceDayBasedRatingStarted = 0.0f;
    int LaunchCount = 0;
    static inline platform::Ref<RatingSystem> Instance;
    platform::Ref<platform::GameObject> RatingDialogueTemplate;
    platform::Ref<platform::GameObject> RatingDialogueInstance;

    static void Reflect(platform::TypeBuilder<RatingSystem>& b);
    static void ResetClassState();

    void Awake() override;
    /// The launch check, once per process (only the surviving instance starts).
    void Start() override;

    /// Counts one occurrence of a named event.
    void EventDidOccur(const std::string& eventName);
    /// EventDidOccur on the running scheduler; a warning line when there is none.
    static void ReportEvent(const std::string& eventName);
    void ShowRatingUnconditionaly();
    RatingDialogueType TestLaunchConditions();

    static void ResetDayBasedRatingTimeStart();
    static void ResetLaunchCount();
    static void StartDayBasedRatingRemindMeLatter();
    static void StartLaunchCountRemindMeLatter();
    static void StopDayBasedRatingRemindMeLatter();
    static void StopLaunchCountRemindMeLatter();
    static void StopDayBasedRatingRemindMeLatterAndReset();
    static void StopLaunchCountRemindMeLatterAndReset();
    static void ResetEventWithEventName(const std::string& eventName);

private:
    /// Opens the dialog and tells it why.
    void OpenDialog(RatingDialogueType why);
    bool duplicate_ = false;
};

}  // namespace railsite
