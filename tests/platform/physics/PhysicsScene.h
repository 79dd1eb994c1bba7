#pragma once
// Builders for physics scenes made in code, and a listener that writes down every trigger and
// collision callback it hears.
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"

namespace physics_test {

using namespace platform;

/// Writes "TE other", "TS other", "TX other" (trigger enter, stay, exit) and "CE", "CS", "CX".
class Listener final : public Behaviour {
public:
    std::vector<std::string> lines;
    Collision lastCollision;
    void OnTriggerEnter(Collider& o) override { lines.push_back("TE " + o.name()); }
    void OnTriggerStay(Collider& o) override { lines.push_back("TS " + o.name()); }
    void OnTriggerExit(Collider& o) override { lines.push_back("TX " + o.name()); }
    void OnCollisionEnter(Collision& c) override { Note("CE", c); }
    void OnCollisionStay(Collision& c) override { Note("CS", c); }
    void OnCollisionExit(Collision& c) override { Note("CX", c); }
    /// Everything heard since the last call, comma separated.
    std::string Take() {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : ",") + l;
        lines.clear();
        return out;
    }

private:
    void Note(const char* what, Collision& c) {
        lines.push_back(std::string(what) + " " + c.gameObject->name);
        lastCollision = c;
    }
};

/// One fixed step per frame.
inline void Steps(railsite::test::TestApp& app, int count = 1) {
    app.Frames(count, 0.02f);
}

inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size,
                           bool trigger = false, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

inline Rigidbody* AddBody(GameObject* go, bool kinematic, bool gravity = true) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
}

}  // namespace physics_test
