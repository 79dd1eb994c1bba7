/*
 * Plays the machine's sound while it is working and stops it otherwise, polling the state each
 * frame through components cached in Start.
 */
#include "machines/EngineHum.h"

#include "levelplay/GameplayScreensHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/VehicleController.h"

namespace railsite {

void EngineHum::Reflect(platform::TypeBuilder<EngineHum>& b) { b.Field("tool", &EngineHum::tool); }

void EngineHum::Start() {
    source_ = GetComponent<platform::AudioSource>();
    vehicle_ = gameObject()->GetComponentInParent<platform::VehicleController>();
}

void EngineHum::Update() {
    if (!source_ || !vehicle_) return;
    // Only the exact text "Blade" follows the shared blade flag; any other value follows the
    // vehicle's controls.
    bool driving = tool == "Blade" ? GameplayScreensHandler::BladerRotate
                                   : vehicle_->canControl && vehicle_->isActiveAndEnabled();
    // Checking isPlaying first keeps the sound from restarting every frame.
    if (driving && !source_->isPlaying()) source_->Play();
    if (!driving && source_->isPlaying()) source_->Stop();
}

}  // namespace railsite
