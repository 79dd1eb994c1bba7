/*
 * Keeps the sky's angle in StartingRotation and writes it out each frame, instead of reading the
 * sky back.
 */
#include "shell/SkyboxRotation.h"

#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Camera.h"

namespace railsite {

void SkyboxRotation::Reflect(platform::TypeBuilder<SkyboxRotation>& b) {
    b.Field("RotationSpeed", &SkyboxRotation::RotationSpeed)
        .Field("StartingRotation", &SkyboxRotation::StartingRotation);
}

// Starts from the sky's present angle so that the first Update makes no jump; without a sky the
// field's set value stands.
void SkyboxRotation::Start() {
    if (platform::Sky* sky = platform::Sky::current()) StartingRotation = sky->GetFloat("_Rotation");
}

void SkyboxRotation::Update() {
    StartingRotation += RotationSpeed * platform::Time::deltaTime;
    if (platform::Sky* sky = platform::Sky::current()) sky->SetFloat("_Rotation", StartingRotation);
}

}  // namespace railsite
