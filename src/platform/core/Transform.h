#pragma once
// Position, rotation and scale in a parent/child hierarchy. World values are derived from the
// parent chain on demand; setters convert to local values.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

enum class Space { World, Self };

class Transform;

/// Hears when a watched transform's world pose may have changed: its own values, its parent, or
/// any ancestor's values. The physics world is one, so that it looks only at what moved.
class TransformObserver {
public:
    virtual void TransformMoved(Transform& transform) = 0;

protected:
    ~TransformObserver() = default;
};

class Transform final : public Component {
public:
    /// World position in metres.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);

    /// World rotation.
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);

    /// Euler angles in degrees, read back in [0, 360) (Z, then X, then Y).
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    /// Accumulated scale of the chain (ignores shear).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    /// Turns by `degrees` about `axis`, given in local axes (Self) or world axes (World).
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    /// Turns by Euler angles (Z, X, Y order).
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    /// Moves by `delta`, in local axes (Self) or world axes (World).
    void Translate(const Vector3& delta, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Matrix4 localToWorldMatrix() const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// A descendant by name or "A/B" path (inactive ones included).
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void DetachChildren();

    /// Counts every change to this transform's local values (physics and rendering use it to
    /// notice teleports).
    uint32_t version() const { return version_; }

    /// Watches (+1) or stops watching (-1) this transform on behalf of one record of the engine's
    /// TransformObserver; while any watch is held, pose changes here or above are reported to it.
    void Watch(int delta);

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    void NotifyParentChanged();
    // Pose changes reach the observer only from transforms with a watched subtree, so the many
    // transforms nobody watches pay one test.
    void Changed() {
        ++version_;
        if (watchedBelow_) ReportMoved();
    }
    void ReportMoved();
    void AddWatchedAbove(int delta);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t version_ = 0;
    /// Watches held on this transform, and on it and its descendants together.
    uint32_t watches_ = 0;
    uint32_t watchedBelow_ = 0;
};

}  // namespace platform
