#pragma once
// The tutorial's buttons: each press reports its step (1 to 4) done to the tutorial.
#include "platform/core/Component.h"

namespace railsite {

class TutorialManager;

class TutorialCompleteTests final : public platform::Behaviour {
public:
    platform::Ref<TutorialManager> Manager;

    static void Reflect(platform::TypeBuilder<TutorialCompleteTests>& b);
    void DriveCarPressed();
    void RacePressed();
    void BrakePressed();
    void ControlCarPressed();
    /// Destroys this component.
    void AllHelpDone();

private:
    void Report(int step);
};

}  // namespace railsite
