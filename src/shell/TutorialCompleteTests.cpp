/*
 * Turns each button's press into a step number and passes it through Report to the
 * TutorialManager, which decides whether it counts; no progress is kept here.
 */
#include "shell/TutorialCompleteTests.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "shell/TutorialManager.h"

namespace railsite {

void TutorialCompleteTests::Reflect(platform::TypeBuilder<TutorialCompleteTests>& b) {
    b.Field("Manager", &TutorialCompleteTests::Manager);
    b.Method("DriveCarPressed", &TutorialCompleteTests::DriveCarPressed);
    b.Method("RacePressed", &TutorialCompleteTests::RacePressed);
    b.Method("BrakePressed", &TutorialCompleteTests::BrakePressed);
    b.Method("ControlCarPressed", &TutorialCompleteTests::ControlCarPressed);
    b.Method("AllHelpDone", &TutorialCompleteTests::AllHelpDone);
}

// The manager takes the number as a 0-based index into its Tutorial list, so 1 stands for the
// second entry. With no manager set, the press has no effect.
void TutorialCompleteTests::Report(int step) {
    if (TutorialManager* manager = Manager.Get()) manager->TutorialHelpDidCompleted(step);
}

void TutorialCompleteTests::DriveCarPressed() {
    Report(1);
}
void TutorialCompleteTests::RacePressed() {
    Report(2);
}
void TutorialCompleteTests::BrakePressed() {
    Report(3);
}
void TutorialCompleteTests::ControlCarPressed() {
    Report(4);
}

void TutorialCompleteTests::AllHelpDone() {
    platform::Destroy(this);
}

}  // namespace railsite
