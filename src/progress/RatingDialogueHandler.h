#pragma once
// The rating dialog: rate now, not now, or remind me later. It slows the game to 0.1 while open,
// and every way out, its destruction included, puts the time scale back to 1.
#include "platform/core/Component.h"
#include "progress/RatingSystem.h"

namespace railsite {

class RatingDialogueHandler final : public platform::Behaviour {
public:
    RatingDialogueType Type = RatingDialogueType::None;

    static void Reflect(platform::TypeBuilder<RatingDialogueHandler>& b);
    void Start() override;
    void OnDestroy() override;

    void RateButtonPressed();
    void NotNowButtonPressed();
    void RemindMeLatterButtonPressed();
    void DoneRating();

private:
    /// Ends the reminder that matches why the dialog opened.
    void StopMatchingReminder() const;
};

}  // namespace railsite
