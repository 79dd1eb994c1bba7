#pragma once
// Drives one machine: a wheeled vehicle on the physics world's raycast vehicle, or a force-based
// model for tracks and drums. Reads the player through DrivingInput while its control switch is
// on; with the switch off there is no throttle and the brakes hold. It needs a Rigidbody on its
// object; one whose centerOfMass is left at zero gets it at axle height, which keeps the machine
// from tipping over.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class Rigidbody;

class VehicleController final : public Behaviour {
public:
    VehicleController();
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    /// The control switch: the player drives this machine.
    bool canControl = false;
    void SetCanControl(bool value) { canControl = value; }

    // Tuning, set in scene data.
    /// "Wheels" (raycast vehicle) or "Tracks" (force-based skid steering; tracks and drums).
    std::string model = "Wheels";
    /// Newtons at full throttle.
    float engineForce = 6000.0f;
    /// Newtons of brake per wheel; never less than what stops the machine at half a g.
    float brakeForce = 250.0f;
    /// Degrees of front-wheel lock (wheels) or degrees per second of turn (tracks).
    float maxSteerAngle = 30.0f;
    /// Metres per second; the engine stops pushing above it.
    float maxSpeed = 8.0f;
    /// Wheel centres at rest relative to the body, in its local axes (front ones first; the front
    /// two steer), radius and suspension rest length in metres. Without positions the wheel
    /// visuals' positions are used.
    std::vector<Vector3> wheelPositions;
    float wheelRadius = 0.45f;
    float suspensionRestLength = 0.35f;
    /// Spring rate per kilogram of machine, 1/s² (30: a firm work vehicle sagging 8 cm).
    float suspensionStiffness = 30.0f;
    /// Objects turned as wheels (optional, same order as wheelPositions).
    std::vector<Ref<GameObject>> wheelVisuals;

    /// Signed metres per second along the machine's forward axis.
    float ForwardSpeed() const;

    static void Reflect(TypeBuilder<VehicleController>& b);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Native;
    Native* Ensure();
    void Teardown();
    void DriveWheels(Native& n, float throttle, float steer, float brake);
    void DriveTracks(Native& n, float throttle, float steer, float brake);
    void KeepUpright(Native& n);

    std::unique_ptr<Native> native_;  // the Bullet side, made on first use
};

}  // namespace platform
