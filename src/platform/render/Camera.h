#pragma once
// A perspective camera, the sun, the sky and simple particle effects. The main camera is the first
// enabled camera whose object is tagged "MainCamera".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class Camera final : public Behaviour {
public:
    /// Vertical field of view in degrees, usually 60.
    float fieldOfView = 60.0f;
    /// Metres.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Parallel projection; orthographicSize is half the view height in metres, e.g. 5.
    bool orthographic = false;
    float orthographicSize = 5.0f;

    /// The main camera, or null.
    static Camera* main();
    /// Pixel position of a world point on the screen (origin bottom-left); z is the distance in
    /// front of the camera (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Ray through a screen pixel.
    void ScreenPointToRay(const Vector2& pixel, Vector3& origin, Vector3& direction) const;
    /// The viewpoint this camera gives the renderer (its object's world pose and its lens).
    CameraView View() const;

    static void Reflect(TypeBuilder<Camera>& b);
};

/// The sun: shines along its object's forward direction.
class Light final : public Behaviour {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    /// 0 no shadows .. 1 full shadows.
    float shadowStrength = 0.8f;
    static void Reflect(TypeBuilder<Light>& b);
};

/// The scene's sky and ambient light; the first enabled one is used. Its material's "_Rotation"
/// (degrees) turns the sky around the vertical axis.
class Sky final : public Behaviour {
public:
    Color skyColor{0.53f, 0.72f, 0.90f, 1.0f};
    Color horizonColor{0.80f, 0.87f, 0.93f, 1.0f};
    Color ambientColor{0.52f, 0.56f, 0.62f, 1.0f};
    float fogDensity = 0.003f;
    /// Degrees about the vertical axis (the material's "_Rotation").
    float rotation = 0.0f;
    /// 0 clear .. 1 overcast.
    float cloudCover = 0.5f;
    /// Material property access by name ("_Rotation").
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    static Sky* current();
    static void Reflect(TypeBuilder<Sky>& b);
};

/// Simple particle effects: "Explosion" (a burst of fire and smoke), "Gravel" (falling grit),
/// "Dust" (a soft cloud), "Sparks". Emits while its object is active. Particles live in world
/// space and draw themselves; their randomness has its own generator, so an effect never changes
/// the game's random sequence.
class ParticleEffect final : public Behaviour {
public:
    std::string preset = "Dust";
    /// Particles per second while emitting; a burst preset emits `burst` at once on enable.
    /// "Explosion" emits only its burst (40 when burst is 0).
    float rate = 20.0f;
    int burst = 0;
    /// Seconds of emission after enabling; 0 emits for as long as the object is active.
    float duration = 0.0f;
    Color color{0.8f, 0.75f, 0.65f, 1.0f};
    /// Metres: start size, and the radius particles are born in.
    float size = 0.4f;
    float radius = 0.3f;
    /// Metres per second of initial speed, and particle lifetime in seconds.
    float speed = 1.0f;
    float lifetime = 1.5f;
    /// Metres per second squared pulling particles down (negative rises); 0 takes the preset's own
    /// (Gravel 9.81, Sparks 6, Dust and Explosion smoke rise slowly).
    float gravity = 0.0f;
    static void Reflect(TypeBuilder<ParticleEffect>& b);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Adds the living particles as sprites for the renderer.
    void AppendParticles(std::vector<Particle>& out) const;
    /// Living particles.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Starts the effect over (a burst preset bursts again).
    void Restart();

private:
    struct Live {
        Vector3 position, velocity;
        float age = 0.0f, life = 1.0f, size = 0.3f, growth = 0.0f, drag = 0.0f, gravity = 0.0f;
        Color color;
        bool additive = false;
        bool fire = false;  // an explosion's flame: turns to smoke colour as it ages
    };
    enum class Kind { Dust, Gravel, Explosion, Sparks };
    Kind KindOf() const;
    void Emit(int count);
    float Random01();

    std::vector<Live> particles_;
    float elapsed_ = 0.0f;
    float pending_ = 0.0f;  // fractional particles owed to the rate
    uint32_t rng_ = 0;
};

}  // namespace platform
