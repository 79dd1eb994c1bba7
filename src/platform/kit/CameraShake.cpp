#include "platform/kit/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace platform {

namespace {

// Enabled shakes in the order they were enabled; the last live one is the shared instance.
std::vector<Ref<CameraShake>>& EnabledShakes() {
    static std::vector<Ref<CameraShake>> list;
    return list;
}

// A gradient per integer lattice point, -1..1.
float LatticeGradient(int i) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// One-dimensional gradient noise, about -1..1: smooth, so the camera sways instead of flickering.
float GradientNoise(float x) {
    const float cell = std::floor(x);
    const int i = static_cast<int>(cell);
    const float f = x - cell;
    const float a = LatticeGradient(i) * f;
    const float b = LatticeGradient(i + 1) * (f - 1.0f);
    const float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    return (a + (b - a) * u) * 2.0f;
}

// 0 -> 1 over the fade-in, then 1 -> 0 over the fade-out.
float Envelope(float age, float fadeIn, float fadeOut) {
    if (age < fadeIn) return age / fadeIn;
    if (fadeOut <= 0.0f) return 0.0f;
    return Mathf::Clamp01(1.0f - (age - fadeIn) / fadeOut);
}

}  // namespace

CameraShake* CameraShake::Instance() {
    auto& list = EnabledShakes();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CameraShake* shake = it->Get();
        if (shake && shake->isActiveAndEnabled()) return shake;
    }
    return nullptr;
}

void CameraShake::Reflect(TypeBuilder<CameraShake>& b) {
    b.Field("positionInfluence", &CameraShake::positionInfluence)
        .Field("rotationInfluence", &CameraShake::rotationInfluence);
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    // Seeds a fraction apart from the lattice so no shake starts on a zero of the noise, and from
    // each other so two shakes do not cancel.
    nextSeed_ += 17.371f;
    shakes_.push_back({magnitude, roughness, std::max(fadeInTime, 0.0f), std::max(fadeOutTime, 0.0f), 0.0f,
                       nextSeed_ + 0.5f});
}

void CameraShake::OnEnable() {
    auto& list = EnabledShakes();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<CameraShake>& r) { return !r || r.Get() == this; }),
               list.end());
    list.push_back(this);
}

void CameraShake::OnDisable() {
    auto& list = EnabledShakes();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<CameraShake>& r) { return !r || r.Get() == this; }),
               list.end());
    Restore();
    // A shake paused while disabled would replay an old explosion when the camera comes back.
    shakes_.clear();
}

void CameraShake::FindBase() {
    Transform* t = transform();
    if (applied_ && t->version() == appliedVersion_) return;
    basePosition_ = t->localPosition();
    baseRotation_ = t->localRotation();
    applied_ = false;
}

void CameraShake::Restore() {
    Transform* t = transform();
    if (applied_ && t && t->version() == appliedVersion_) {
        t->SetLocalPosition(basePosition_);
        t->SetLocalRotation(baseRotation_);
    }
    applied_ = false;
    lastOffset_ = Vector3(0.0f);
    lastRotation_ = Quat::Identity();
}

void CameraShake::LateUpdate() {
    if (shakes_.empty() && !applied_) return;
    FindBase();

    const float dt = Time::deltaTime;
    Vector3 jitter(0.0f);
    for (Shake& s : shakes_) {
        s.age += dt;
        const float amplitude = s.magnitude * Envelope(s.age, s.fadeIn, s.fadeOut);
        const float tick = s.age * s.roughness + s.seed;
        jitter += amplitude *
                  Vector3(GradientNoise(tick), GradientNoise(tick + 31.7f), GradientNoise(tick + 63.1f));
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                                 [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; }),
                  shakes_.end());
    if (shakes_.empty()) {
        Restore();
        return;
    }

    Transform* t = transform();
    lastOffset_ = jitter * positionInfluence;
    lastRotation_ = Quat::Euler(jitter * rotationInfluence);
    t->SetLocalPosition(basePosition_ + baseRotation_ * lastOffset_);
    t->SetLocalRotation(baseRotation_ * lastRotation_);
    applied_ = true;
    appliedVersion_ = t->version();
}

}  // namespace platform
