/*
 * Computes world poses by walking up the parent chain on each call, with nothing cached, so cost
 * grows with depth. World setters convert to local values and end in the local setters, which
 * store the value and call Changed to bump the version and report to the observer. Re-parenting
 * also moves this subtree's watch count from the old ancestors to the new ones, since reporting
 * relies on those counts to skip unwatched branches.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

// Scale multiplies the rotation's columns, so a point is scaled first, then rotated, then moved by
// p.
static Matrix4 Compose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.0f);
    return m;
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = Compose(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    // Normalizing at each level keeps rounding errors from building up along a deep chain.
    return Quat::Normalize(parent_->rotation() * localRotation_);
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = Quat::Normalize(q);
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * n : n);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = Quat::Normalize(q);
    Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion r = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion r = Quat::Euler(eulers);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // Within about 1e-6 units (the limit is squared) there is no usable direction, so the rotation
    // stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A parent inside our own subtree would make a cycle.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) return;
    }
    // The world pose must be read before the links change, because it is derived from parent_.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    const int watched = static_cast<int>(watchedBelow_);
    // Must run while parent_ still names the old parent, since the walk starts there; the matching
    // add follows the relink.
    AddWatchedAbove(-watched);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    AddWatchedAbove(watched);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        // Divides per axis: world scale 2 under a parent of scale 4 gives local 0.5. A zero parent
        // axis keeps the world value instead of dividing by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
    }
    // Covers the scale written directly above, and is the only report when the local pose is kept.
    Changed();
    GameObject* go = gameObject();
    if (go) {
        bool parentActive = parent_ ? parent_->gameObject()->activeInHierarchy() : true;
        if (go->live_) go->UpdateActiveInHierarchy(parentActive);
        NotifyParentChanged();
    }
}

void Transform::Watch(int delta) {
    // Releases stop at zero: with 1 watch held, -3 becomes -1, so the ancestors lose only what
    // this transform had added.
    if (delta < 0 && watches_ < static_cast<uint32_t>(-delta)) delta = -static_cast<int>(watches_);
    watches_ += static_cast<uint32_t>(delta);
    watchedBelow_ += static_cast<uint32_t>(delta);
    AddWatchedAbove(delta);
}

void Transform::AddWatchedAbove(int delta) {
    if (delta == 0) return;
    // Adding a negative delta cast to unsigned wraps around, which subtracts it.
    for (Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ += static_cast<uint32_t>(delta);
}

void Transform::ReportMoved() {
    Engine* engine = Engine::Current();
    TransformObserver* observer = engine ? engine->transformObserver() : nullptr;
    if (!observer) return;
    // Only the branches that hold a watch are walked.
    auto visit = [observer](Transform* t, auto& self) -> void {
        if (t->watches_) observer->TransformMoved(*t);
        for (Transform* child : t->children_)
            if (child->watchedBelow_) self(child, self);
    };
    visit(this, visit);
}

// Tells the whole subtree, parents first, because a descendant's ancestor chain changed too.
void Transform::NotifyParentChanged() {
    for (auto& c : gameObject()->Components()) c->OnTransformParentChanged();
    for (Transform* child : children_) child->NotifyParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Matches one path part per level, first child of that name winning, without backtracking: with
// two children "A", "A/B" searches only the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C]. Too
    // large or negative values clamp to the ends, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // Each SetParent erases from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace platform
