#pragma once
// A step-by-step tutorial: each step's hint appears after its delay, and a report that the
// current step is done hides it, shows what follows it and schedules the next. A report for the
// last step ends the tutorial: its interface goes and every step's control stays revealed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

/// One step of a tutorial.
struct TutorialHelp {
    /// The hint shown for the step.
    platform::Ref<platform::GameObject> HelpGO;
    /// A control revealed with the hint; may be unset.
    platform::Ref<platform::GameObject> ControlGO;
    /// Shown when the step completes; may be unset.
    platform::Ref<platform::GameObject> GoOnCompletion;
    /// Seconds of game time before the hint is shown.
    float Delay = 0.0f;

    static void Reflect(platform::TypeBuilder<TutorialHelp>& b);
};

class TutorialManager final : public platform::Behaviour {
public:
    std::vector<TutorialHelp> Tutorial;
    int CurrentHelpToShowShownIndex = 0;
    /// The object holding the tutorial's interface.
    platform::Ref<platform::GameObject> TutorialUIParent;

    static void Reflect(platform::TypeBuilder<TutorialManager>& b);
    void Start() override;

    void ScheduleHelpWithIndex(int ind);
    void ShowHelp();
    void TutorialHelpDidCompleted(int ind);
    void AllHelpDone();

private:
    bool Valid(int ind) const { return ind >= 0 && ind < static_cast<int>(Tutorial.size()); }
};

}  // namespace railsite
