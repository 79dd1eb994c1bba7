/*
 * Walks through the Tutorial list one step at a time, with CurrentHelpToShowShownIndex as the
 * shared position. Start hides every step's objects and schedules step 0; ScheduleHelpWithIndex
 * waits out the step's Delay, ShowHelp shows its help and control, and TutorialHelpDidCompleted
 * swaps the help for the completion object and schedules the next step. AllHelpDone removes the
 * tutorial.
 */
#include "shell/TutorialManager.h"

#include "platform/core/Engine.h"

namespace railsite {

using platform::GameObject;
using platform::Ref;

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}
}  // namespace

void TutorialHelp::Reflect(platform::TypeBuilder<TutorialHelp>& b) {
    b.Field("HelpGO", &TutorialHelp::HelpGO)
        .Field("ControlGO", &TutorialHelp::ControlGO)
        .Field("GoOnCompletion", &TutorialHelp::GoOnCompletion)
        .Field("Delay", &TutorialHelp::Delay);
}

void TutorialManager::Reflect(platform::TypeBuilder<TutorialManager>& b) {
    b.Field("Tutorial", &TutorialManager::Tutorial)
        .Field("CurrentHelpToShowShownIndex", &TutorialManager::CurrentHelpToShowShownIndex)
        .Field("TutorialUIParent", &TutorialManager::TutorialUIParent);
    b.Method("ScheduleHelpWithIndex", &TutorialManager::ScheduleHelpWithIndex);
    b.Method("ShowHelp", &TutorialManager::ShowHelp);
    b.Method("TutorialHelpDidCompleted", &TutorialManager::TutorialHelpDidCompleted);
    b.Method("AllHelpDone", &TutorialManager::AllHelpDone);
}

void TutorialManager::Start() {
    CurrentHelpToShowShownIndex = 0;
    SetActive(TutorialUIParent, true);
    for (const TutorialHelp& step : Tutorial) {
        SetActive(step.HelpGO, false);
        SetActive(step.GoOnCompletion, false);
        SetActive(step.ControlGO, false);
    }
    ScheduleHelpWithIndex(0);
}

void TutorialManager::ScheduleHelpWithIndex(int ind) {
    if (!Valid(ind)) return;
    // ShowHelp takes no argument and reads the index from this field, so it has to be set before
    // the delayed call runs.
    CurrentHelpToShowShownIndex = ind;
    Invoke("ShowHelp", Tutorial[static_cast<size_t>(ind)].Delay);
}

void TutorialManager::ShowHelp() {
    if (!Valid(CurrentHelpToShowShownIndex)) return;
    const TutorialHelp& step = Tutorial[static_cast<size_t>(CurrentHelpToShowShownIndex)];
    SetActive(step.HelpGO, true);
    SetActive(step.ControlGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int ind) {
    if (ind == static_cast<int>(Tutorial.size()) - 1) AllHelpDone();
    // Finishing a step moves the index on, so a second press for an earlier step no longer matches
    // and does not advance the tutorial again.
    if (ind != CurrentHelpToShowShownIndex || !Valid(ind)) return;
    const TutorialHelp& step = Tutorial[static_cast<size_t>(ind)];
    // ControlGO is left on, so the controls introduced so far stay available.
    SetActive(step.HelpGO, false);
    SetActive(step.GoOnCompletion, true);
    ScheduleHelpWithIndex(CurrentHelpToShowShownIndex + 1);
}

void TutorialManager::AllHelpDone() {
    if (GameObject* ui = TutorialUIParent.Get()) platform::Destroy(ui);
    // Covers the steps that were never shown as well, so no control stays hidden after an early
    // end.
    for (const TutorialHelp& step : Tutorial) SetActive(step.ControlGO, true);
    platform::Destroy(this);
}

}  // namespace railsite
