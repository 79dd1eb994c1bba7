/*
 * Plays at most one Euler-angle turn on its object and supplies the easing curves by name.
 * PlayRotation stores the turn and enables the component; Update then waits out the delay, has
 * BeginRotation fix the start and end angles, and from then on hands ApplyRotation the fraction of
 * the pass reached in each frame. StopAll drops the turn and disables the component.
 */
#include "platform/kit/TweenRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace platform {

namespace {

float Linear(float t) {
    return t;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
// Both halves meet at 0.5: 2 * 0.25 on the left, 1 - 1 / 2 on the right. The other two-branch
// curves join the same way.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    return 1.0f - std::pow(1.0f - t, 3.0f);
}
float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
}
float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    return 1.0f - std::pow(1.0f - t, 4.0f);
}
float InOutQuart(float t) {
    return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
}
float InQuint(float t) {
    return std::pow(t, 5.0f);
}
float OutQuint(float t) {
    return 1.0f - std::pow(1.0f - t, 5.0f);
}
float InOutQuint(float t) {
    return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}
float InSine(float t) {
    return 1.0f - std::cos(t * Mathf::PI / 2.0f);
}
float OutSine(float t) {
    return std::sin(t * Mathf::PI / 2.0f);
}
float InOutSine(float t) {
    return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
}
// The exponential eases jump the last 1/1024 so that both ends are exact.
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}
// The max keeps rounding from giving sqrt a negative argument, which would turn the angles into
// NaN.
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                    : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
}

struct NamedEase {
    const char* name;
    TweenRunner::Ease ease;
};
// Names here must be lower case, because FindEase lowers only the name it is asked for.
constexpr NamedEase kEases[] = {
    {"linear", Linear},
    {"easeinquad", InQuad},
    {"easeoutquad", OutQuad},
    {"easeinoutquad", InOutQuad},
    {"easeincubic", InCubic},
    {"easeoutcubic", OutCubic},
    {"easeinoutcubic", InOutCubic},
    {"easeinquart", InQuart},
    {"easeoutquart", OutQuart},
    {"easeinoutquart", InOutQuart},
    {"easeinquint", InQuint},
    {"easeoutquint", OutQuint},
    {"easeinoutquint", InOutQuint},
    {"easeinsine", InSine},
    {"easeoutsine", OutSine},
    {"easeinoutsine", InOutSine},
    {"easeinexpo", InExpo},
    {"easeoutexpo", OutExpo},
    {"easeinoutexpo", InOutExpo},
    {"easeincirc", InCirc},
    {"easeoutcirc", OutCirc},
    {"easeinoutcirc", InOutCirc},
};

}  // namespace

TweenRunner::Ease TweenRunner::FindEase(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const NamedEase& e : kEases) {
        if (lower == e.name) return e.ease;
    }
    return nullptr;
}

// A turn replaced midway does not jump: the new one takes its start from the pose the object has
// when its own delay ends.
void TweenRunner::PlayRotation(const Rotation& rotation) {
    rotation_ = rotation;
    if (!rotation_->ease) rotation_->ease = OutExpo;
    SetEnabled(true);
}

void TweenRunner::StopAll() {
    rotation_.reset();
    SetEnabled(false);
}

void TweenRunner::BeginRotation(Rotation& r) {
    const Transform* t = transform();
    r.from = r.local ? t->localEulerAngles() : t->eulerAngles();
    for (int i = 0; i < 3; ++i) {
        // The end is the start plus the shortest difference, so it may leave 0..360: from 350 to
        // goal 10 gives 370, a turn of 20. An unused axis gets equal ends and is held at its start
        // value.
        r.to[i] = r.axes[i] ? r.from[i] + Mathf::DeltaAngle(r.from[i], r.goal[i]) : r.from[i];
    }
    r.started = true;
}

void TweenRunner::ApplyRotation(const Rotation& r, float t) {
    const float e = r.ease(t);
    const Vector3 angles = r.from + (r.to - r.from) * e;
    if (r.local) {
        transform()->SetLocalEulerAngles(angles);
    } else {
        transform()->SetEulerAngles(angles);
    }
}

void TweenRunner::Update() {
    if (!rotation_) {
        // Nothing to play: no Update per frame until the next tween.
        SetEnabled(false);
        return;
    }
    Rotation& r = *rotation_;
    float dt = Time::deltaTime;
    if (!r.started) {
        if (r.delay > dt) {
            r.delay -= dt;
            return;
        }
        // The part of the frame left after the delay counts as playing time: a delay of 0.02 in a
        // frame of 0.03 leaves 0.01.
        dt -= r.delay;
        r.delay = 0.0f;
        BeginRotation(r);
    }
    r.elapsed += dt;

    // Tested before any division by time. Passing exactly 1 ends the turn on its end angles
    // however far the last frame overshot.
    if (r.time <= 0.0f || (r.loop == Loop::None && r.elapsed >= r.time)) {
        ApplyRotation(r, 1.0f);
        // This destroys the Rotation that r refers to, so r must not be used afterwards.
        StopAll();
        return;
    }
    switch (r.loop) {
        case Loop::None:
            ApplyRotation(r, r.elapsed / r.time);
            break;
        case Loop::Restart:
            // Keeping the overshoot stops the rhythm from drifting: with time 1, an elapsed 1.02
            // becomes 0.02.
            r.elapsed = std::fmod(r.elapsed, r.time);
            ApplyRotation(r, r.elapsed / r.time);
            break;
        case Loop::PingPong: {
            // A full cycle is there and back. With time 2, elapsed 3 gives pass 1.5, which plays
            // as 0.5 on the way back along the same curve.
            r.elapsed = std::fmod(r.elapsed, 2.0f * r.time);
            const float pass = r.elapsed / r.time;
            ApplyRotation(r, pass <= 1.0f ? pass : 2.0f - pass);
            break;
        }
    }
}

}  // namespace platform
