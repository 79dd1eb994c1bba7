/*
 * Copies the toggle's state to the two objects every frame rather than listening for its change
 * event, so a state set from code shows too.
 */
#include "shell/TogleHandler.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/Toggle.h"

namespace railsite {

void TogleHandler::Reflect(platform::TypeBuilder<TogleHandler>& b) {
    b.Field("OnOn", &TogleHandler::OnOn)
        .Field("OnOff", &TogleHandler::OnOff)
        .Field("Tog", &TogleHandler::Tog);
}

void TogleHandler::Start() {
    Tog = GetComponent<platform::Toggle>();
}

void TogleHandler::Update() {
    platform::Toggle* toggle = Tog.Get();
    // Without a toggle both objects stay as they are.
    if (!toggle) return;
    if (platform::GameObject* on = OnOn.Get()) on->SetActive(toggle->isOn);
    if (platform::GameObject* off = OnOff.Get()) off->SetActive(!toggle->isOn);
}

}  // namespace railsite
