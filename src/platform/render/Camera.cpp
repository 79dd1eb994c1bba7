// Sections: camera | light | sky | particle effects.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace platform {

// ---- camera --------------------------------------------------------------------------------

void Camera::Reflect(TypeBuilder<Camera>& b) {
    using C = Camera;
    b.Field("fieldOfView", &C::fieldOfView)
        .Field("nearClipPlane", &C::nearClipPlane)
        .Field("farClipPlane", &C::farClipPlane)
        .Field("orthographic", &C::orthographic)
        .Field("orthographicSize", &C::orthographicSize);
}

// Searches the objects again on each call, so a change of tag, activation or enabled state shows
// at once, at the cost of a full scan. A tagged object without an enabled camera does not end the
// search.
Camera* Camera::main() {
    if (!Engine::Current()) return nullptr;
    for (auto& go : Engine::Get().Objects()) {
        if (!go->activeInHierarchy() || go->tag != "MainCamera") continue;
        for (auto& c : go->Components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (cam && cam->enabled()) return cam;
        }
    }
    return nullptr;
}

// The lens values are copied as they stand, without range checks. Without a transform, the pose
// keeps whatever a new CameraView starts with.
CameraView Camera::View() const {
    CameraView view;
    if (Transform* t = transform()) {
        view.position = t->position();
        view.rotation = t->rotation();
    }
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.orthographic = orthographic;
    view.orthographicSize = orthographicSize;
    return view;
}

// Builds a new view from the current pose and screen size, so a result kept across a camera move
// or a window resize is stale.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return View().WorldToScreenPoint(world, Screen::width, Screen::height);
}

void Camera::ScreenPointToRay(const Vector2& pixel, Vector3& origin, Vector3& direction) const {
    View().ScreenPointToRay(pixel, Screen::width, Screen::height, origin, direction);
}

// ---- light ---------------------------------------------------------------------------------

void Light::Reflect(TypeBuilder<Light>& b) {
    b.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadowStrength", &Light::shadowStrength);
}

// ---- sky -----------------------------------------------------------------------------------

void Sky::Reflect(TypeBuilder<Sky>& b) {
    using C = Sky;
    b.Field("skyColor", &C::skyColor)
        .Field("horizonColor", &C::horizonColor)
        .Field("ambientColor", &C::ambientColor)
        .Field("fogDensity", &C::fogDensity)
        .Field("rotation", &C::rotation)
        .Field("cloudCover", &C::cloudCover);
}

namespace {
// A script asking for a property the sky does not have would otherwise flood the log every frame.
void WarnUnknownSkyProperty(const std::string& property) {
    // One set serves all skies and both accessors for the whole run: a name that SetFloat has
    // already reported is not logged again by GetFloat.
    static std::set<std::string> warned;
    if (warned.insert(property).second)
        Debug::LogWarning("Sky: the sky material has no property '" + property + "'");
}
}  // namespace

void Sky::SetFloat(const std::string& property, float value) {
    if (property == "_Rotation")
        rotation = value;
    else if (property == "_FogDensity")
        fogDensity = value;
    else
        WarnUnknownSkyProperty(property);
}

// An unknown name reads as 0, which a caller cannot tell from a stored 0 except by the warning.
float Sky::GetFloat(const std::string& property) const {
    if (property == "_Rotation") return rotation;
    if (property == "_FogDensity") return fogDensity;
    WarnUnknownSkyProperty(property);
    return 0.0f;
}

Sky* Sky::current() {
    return Engine::Current() ? FindObjectOfType<Sky>() : nullptr;
}

// ---- particle effects ----------------------------------------------------------------------

namespace {
constexpr int kMaxParticlesPerEffect = 2000;
constexpr int kDefaultExplosionBurst = 40;
// Seeds differ per effect but not per run, so a replay shows the same dust every time.
uint32_t NextEffectSeed() {
    // The counter starts from the same constant in each run, so an effect's seed depends on the
    // order in which effects first draw a number. The final OR keeps the seed non-zero, which
    // xorshift needs.
    static uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}
// The factor brightens or darkens the colour and the cap holds channels at 1: 0.95 * 1.1 gives 1,
// not 1.045. The alpha replaces that of c and is not multiplied with it.
Color Scaled(const Color& c, float k, float alpha) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), alpha};
}
}  // namespace

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& b) {
    using C = ParticleEffect;
    b.Field("preset", &C::preset)
        .Field("rate", &C::rate)
        .Field("burst", &C::burst)
        .Field("duration", &C::duration)
        .Field("color", &C::color)
        .Field("size", &C::size)
        .Field("radius", &C::radius)
        .Field("speed", &C::speed)
        .Field("lifetime", &C::lifetime)
        .Field("gravity", &C::gravity);
    b.Method("Restart", &C::Restart);
}

// The match is exact and case-sensitive; any other text, including an empty preset, behaves as
// Dust.
ParticleEffect::Kind ParticleEffect::KindOf() const {
    if (preset == "Gravel") return Kind::Gravel;
    if (preset == "Explosion") return Kind::Explosion;
    if (preset == "Sparks") return Kind::Sparks;
    return Kind::Dust;
}

// Seeds itself on the first draw, because xorshift would stay at zero for good. Restart leaves the
// state alone, so a second burst continues the sequence and looks different from the first.
float ParticleEffect::Random01() {
    // xorshift32: tiny, and independent of the game's generator.
    if (rng_ == 0) rng_ = NextEffectSeed();
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216 and 1 is never
    // returned. Dividing all 32 bits could round up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::OnEnable() {
    Restart();
}

void ParticleEffect::OnDisable() {
    particles_.clear();
    pending_ = 0.0f;
}

// Particles already alive stay and finish their lives; only the clock and the fractional debt
// start over.
void ParticleEffect::Restart() {
    elapsed_ = 0.0f;
    pending_ = 0.0f;
    int count = burst;
    // Update never emits for an explosion, so without this default a burst of 0 would show nothing
    // at all.
    if (KindOf() == Kind::Explosion && count <= 0) count = kDefaultExplosionBurst;
    Emit(count);
}

void ParticleEffect::Emit(int count) {
    Transform* t = transform();
    if (!t || count <= 0) return;
    const Vector3 origin = t->position();
    const Kind kind = KindOf();
    // The floor keeps the life of each particle above zero even after the random and flame
    // factors, since AppendParticles divides by it.
    const float life = std::max(0.05f, lifetime);
    // Particles over the limit are dropped, not owed: with 1990 alive, a request for 40 adds 10.
    // At the limit count becomes 0 and the loop does not run.
    count = std::min(count, kMaxParticlesPerEffect - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        // A direction inside the unit sphere by rejection: uniform, and cheap at these counts.
        Vector3 d;
        // The lower bound rejects points so near the centre that normalising them would divide by
        // almost zero. About half the cube lies inside the sphere, so two tries are typical.
        do {
            d = Vector3(Random01(), Random01(), Random01()) * 2.0f - 1.0f;
        } while (glm::dot(d, d) > 1.0f || glm::dot(d, d) < 1e-6f);
        const Vector3 dir = glm::normalize(d);
        Live p;
        // The unnormalised d fills the whole sphere of birth positions; dir has length 1 and only
        // steers the velocity.
        p.position = origin + d * radius;
        p.life = life * (0.7f + 0.6f * Random01());
        p.size = size * (0.7f + 0.6f * Random01());
        const float shade = 0.85f + 0.3f * Random01();
        switch (kind) {
            case Kind::Dust:
                p.velocity = Vector3(dir.x, std::abs(dir.y) * 0.6f, dir.z) * speed * 0.5f;
                p.growth = size * 1.2f;
                p.drag = 1.5f;
                // Update subtracts gravity from the vertical speed, so this negative default makes
                // dust drift upwards.
                p.gravity = gravity != 0.0f ? gravity : -0.15f;
                p.color = Scaled(color, shade, color.a * 0.55f);
                break;
            case Kind::Gravel:
                p.velocity = Vector3(dir.x * 0.3f, -std::abs(dir.y) * 0.2f, dir.z * 0.3f) * speed;
                p.size *= 0.35f;
                p.gravity = gravity != 0.0f ? gravity : 9.81f;
                p.color = Scaled(color, shade * 0.8f, color.a);
                break;
            case Kind::Sparks:
                p.velocity = Vector3(dir.x, std::abs(dir.y) + 0.3f, dir.z) * speed * 2.0f;
                p.size *= 0.25f;
                p.gravity = gravity != 0.0f ? gravity : 6.0f;
                p.drag = 0.5f;
                p.color = Color(1.0f, 0.8f * shade, 0.35f, 1.0f);
                p.additive = true;
                break;
            case Kind::Explosion:
                // Speed is 2 to 5 times the setting outwards, plus one upward. This case draws one
                // more random number than the others, so adding or reordering draws changes what a
                // replay shows.
                p.velocity = dir * speed * (2.0f + 3.0f * Random01()) + Vector3(0, speed, 0);
                p.drag = 2.5f;
                p.growth = size * 2.0f;
                p.gravity = gravity != 0.0f ? gravity : -0.8f;
                // Half flame that burns out fast, half smoke that lingers.
                if (i % 2 == 0) {
                    // Even indices are flames, so a burst of 40 makes 20 of each. With a lifetime
                    // of 1.5 s, flames last about 0.47 to 0.88 s and smoke 1.47 to 2.73 s.
                    p.fire = true;
                    p.additive = true;
                    p.life *= 0.45f;
                    p.color = Color(1.0f, 0.62f * shade, 0.18f, 1.0f);
                } else {
                    p.color = Scaled(color, 0.45f * shade, 0.8f);
                    p.life *= 1.4f;
                }
                break;
        }
        particles_.push_back(p);
    }
}

void ParticleEffect::Update() {
    const float dt = Time::deltaTime;
    // While time stands still nothing ages, moves or is emitted.
    if (dt <= 0.0f) return;
    elapsed_ += dt;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= p.gravity * dt;
        // The clamp stops a long frame from reversing the motion: drag 2.5 with a dt of 0.5 would
        // otherwise scale the velocity by -0.25.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        p.size += p.growth * dt;
    }
    // Runs before emission so that the places of dead particles count as free under the limit in
    // Emit.
    std::erase_if(particles_, [](const Live& p) { return p.age >= p.life; });

    const bool emitting = KindOf() != Kind::Explosion && (duration <= 0.0f || elapsed_ <= duration);
    if (emitting && rate > 0.0f) {
        // Carries fractions between frames so that low rates still emit: rate 20 at 0.016 s owes
        // 0.32 a frame, so the fourth frame reaches 1.28, emits one and keeps 0.28.
        pending_ += rate * dt;
        const int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        Emit(n);
    }
}

// Appends without clearing out, so several effects can fill one list.
void ParticleEffect::AppendParticles(std::vector<Particle>& out) const {
    for (const auto& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Particle q;
        q.position = p.position;
        q.size = p.size;
        q.additive = p.additive;
        Color c = p.color;
        if (p.fire) {
            // Yellow-white core cooling to deep orange.
            c = Color(1.0f, std::max(0.25f, p.color.g * (1.0f - 0.6f * t)), p.color.b * (1.0f - t), 1.0f);
        }
        // Fade in quickly and out slowly so puffs neither pop in nor vanish at once.
        const float fadeIn = std::min(1.0f, t * 8.0f);
        // Uses the particle's own alpha, also for flames. The factor is 0 at birth, peaks near
        // 0.84 at an eighth of the life, falls to about 0.43 at half and ends at 0.
        c.a = p.color.a * fadeIn * (1.0f - t) * (1.0f - t * 0.3f);
        q.color = c;
        out.push_back(q);
    }
}

}  // namespace platform
