/*
 * Turns the player's answer to the rating dialog into reminder state and then closes the dialog.
 * The opener sets Type after creating the object, and the buttons use it to choose which of
 * RatingSystem's reminders to start or stop. Time scale is global, so it is restored both on
 * closing and on destruction.
 */
#include "progress/RatingDialogueHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

void RatingDialogueHandler::Reflect(platform::TypeBuilder<RatingDialogueHandler>& b) {
    using H = RatingDialogueHandler;
    b.Enum("Type", &H::Type, {"None", "DayBased", "LaunchCountBased", "EventBaseds"});
    b.Method("RateButtonPressed", &H::RateButtonPressed)
        .Method("NotNowButtonPressed", &H::NotNowButtonPressed)
        .Method("RemindMeLatterButtonPressed", &H::RemindMeLatterButtonPressed)
        .Method("DoneRating", &H::DoneRating);
}

void RatingDialogueHandler::Start() { platform::Time::timeScale = 0.1f; }

void RatingDialogueHandler::OnDestroy() {
    platform::Debug::Log("Script was destroyed");
    platform::Time::timeScale = 1.0f;
}

void RatingDialogueHandler::RateButtonPressed() {
    AdInitializer::RateUsButtonPress();
    // Destruction takes effect only at the end of the frame, so Type can still be read by the next
    // call.
    DoneRating();
    StopMatchingReminder();
    platform::PlayerPrefs::SetInt("RatingSystemDisabled", 1);
}

void RatingDialogueHandler::NotNowButtonPressed() {
    DoneRating();
    StopMatchingReminder();
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
    // An event-based dialog belongs to neither launch threshold, so it starts both reminders; the
    // other kinds start only their own.
    if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds)
        RatingSystem::StartLaunchCountRemindMeLatter();
    if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds)
        RatingSystem::StartDayBasedRatingRemindMeLatter();
    DoneRating();
}

void RatingDialogueHandler::DoneRating() {
    platform::Time::timeScale = 1.0f;
    platform::Destroy(gameObject());
}

void RatingDialogueHandler::StopMatchingReminder() const {
    if (Type == RatingDialogueType::DayBased) RatingSystem::StopDayBasedRatingRemindMeLatter();
    if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StopLaunchCountRemindMeLatter();
}

}  // namespace railsite
