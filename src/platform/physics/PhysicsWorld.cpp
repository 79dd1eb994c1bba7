// Sections: helpers | records | world | registration | owners | building | pose sync | step |
// contacts and callbacks | queries | Bullet access.
//
// How the game's objects map onto Bullet:
// - a Rigidbody is one btRigidBody whose shape is its solid colliders: the one collider itself
//   when it sits at the body's frame, otherwise a btCompoundShape with one child per collider;
// - every trigger, and every collider without a body, is its own btCollisionObject (a trigger of
//   a body follows the body every step);
// - collision filter groups encode which pairs can ever produce an event, so Bullet never
//   looks at the others (static against static, kinematic against static, ...).
// Callbacks come from the dispatcher's contact manifolds after the step: a pair touches when a
// contact point's distance is below 0 (triggers) or within a few millimetres (solid contact).
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// ---- helpers -------------------------------------------------------------------------------

namespace {

// The constructor sets this and the destructor clears it only if it still points at the dying
// world. Gravity is kept outside the world, so it can be set before a world exists; a new Impl
// reads it from here.
PhysicsWorld* g_world = nullptr;
Vector3 g_gravity{0.0f, -9.81f, 0.0f};

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
// Bullet's quaternion takes x, y, z, w, while ours takes w first, as the Gm overload below shows.
// Swapping the order still compiles and gives a wrong rotation, so conversions should go through
// these helpers.
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Vector3 Gm(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
Quaternion Gm(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// One NaN or infinite component fails the whole value in the overloads below. Poses are tested
// this way before they are handed to Bullet, because a NaN in one body spreads through contacts to
// the bodies it touches.
bool Finite(float f) {
    return std::isfinite(f);
}
bool Finite(const Vector3& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(const Quaternion& q) {
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}
bool Finite(const btVector3& v) {
    return Finite(v.x()) && Finite(v.y()) && Finite(v.z());
}

/// Changes whenever a local value of `t` or of an ancestor below `stop` changes (versions only
/// grow, so a sum cannot come back to an old value; re-parenting is reported separately).
uint32_t ChainStamp(const Transform* t, const Transform* stop = nullptr) {
    // With versions 3 on an arm, 5 on the body and 2 on the root, the sum up to the root is 10,
    // but 3 when it stops at the body. Leaving the body out means that moving the body does not
    // make its child colliders look moved. Callers compare stamps for equality, so wrapping does
    // no harm.
    uint32_t s = 0;
    for (; t && t != stop; t = t->parent()) s += t->version();
    return s;
}

// The scale is left out, since a btTransform here carries rotation and position. Scale reaches
// Bullet through the sizes of the shapes instead, which is why a change of lossyScale leads to a
// rebuild rather than a new pose.
btTransform WorldFrame(const Transform& t) {
    return btTransform(Bt(t.rotation()), Bt(t.position()));
}

// q and -q are the same rotation, so w is compared by its absolute value. The origin test works on
// the squared length: 1e-12 there allows an offset of about a millionth of a unit.
bool NearIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.w()) - 1.0f) < 1e-6f;
}

// Collision filter groups: a pair is looked at only if it can produce an event or a push.
enum Group : int {
    // The values are single bits, so that they can be combined into the masks of MaskOf;
    // kAllGroups is their sum, 1 + 2 + 4 + 8 + 16. A new group needs its own bit, a larger
    // kAllGroups and a row in MaskOf.
    kDynamic = 1,
    kStatic = 2,
    kKinematic = 4,
    kTriggerStatic = 8,
    kTriggerBody = 16,
    kAllGroups = 31,
};

// A pair passes only if both masks accept the other's group, so the table must stay symmetric. Two
// kinematic bodies: the mask is 1 + 8 + 16 = 25, and 25 & 4 is 0, so they are dropped. A static
// collider against a body's trigger: 17 & 16 and 31 & 2 are both set, so they are looked at. Group
// 0, used for a body without solid colliders, gets mask 0 and pairs with nothing.
int MaskOf(int group) {
    switch (group) {
        case kDynamic:
            return kAllGroups;
        case kStatic:
            return kDynamic | kTriggerBody;
        case kKinematic:
            return kDynamic | kTriggerStatic | kTriggerBody;
        case kTriggerStatic:
            return kDynamic | kKinematic | kTriggerBody;
        case kTriggerBody:
            return kAllGroups;
        default:
            return 0;
    }
}

// What a Bullet object's user pointer leads to (its user index says which).
enum ObjectKind : int { kKindBody = 1, kKindCollider = 2 };

/// Solid contacts this close count as touching, so a resting body does not flicker in and out.
constexpr float kTouchSlop = 0.01f;
/// Rays longer than this are cut (Bullet works in floats).
constexpr float kMaxRayLength = 1.0e6f;
// WriteBack scales faster bodies down to these speeds after the step and keeps the direction.
constexpr float kMaxLinearSpeed = 1000.0f;
constexpr float kMaxAngularSpeed = 200.0f;

// Pairs whose other colliders share our body never collide.
struct SameBodyFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        // The second user index holds the id of the body an object belongs to: AddBody puts it on
        // the body, PlaceOwnObject on its triggers.
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        int ba = a->getUserIndex2();
        // An id of 0 means no body, so two objects without one are not mistaken for parts of the
        // same body. Body ids start at 1 for this reason. A trigger of body 7 against body 7
        // itself is refused here, although their groups would accept each other.
        return ba == 0 || ba != b->getUserIndex2();
    }
};

}  // namespace

// ---- records -------------------------------------------------------------------------------

struct BodyRec;

// Everything the world knows about one registered collider. AddCollider makes it and DropCollider
// destroys it; in between the collider's native_ and the user pointer of its Bullet object point
// at it, so the record must stay at one address. The vector holds it by unique_ptr, so moving the
// entries is harmless.
struct ColliderRec {
    Collider* c = nullptr;
    bool ground = false;  // a GroundCollider never joins a body
    BodyRec* owner = nullptr;
    bool needsOwner = true;
    /// The body's object when it differs from the collider's: it hears the callbacks too. Kept
    /// after the body goes, so the collider's last Exit still reaches it.
    ObjectId bodyObject;
    // Bullet objects and compounds hold plain pointers to this shape. It is declared before
    // `object` so that it is destroyed after it, and a body must let go of it (see Unhook) before
    // the record goes.
    std::unique_ptr<btCollisionShape> shape;
    /// Its own Bullet object: colliders without a body, and every trigger.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;     // `object` is in the Bullet world
    bool shapeDirty = true;   // the shape must be built again
    bool objectDirty = true;  // `object` must be placed in the world again
    // What the shape was built from.
    ColliderGeometry geom;
    Vector3 scale{1, 1, 1};
    bool trigger = false;
    // The values last given to Bullet. CheckCollider compares the collider's public fields with
    // them, because code may write those fields without calling anything.
    float friction = -1.0f;
    float bounciness = -1.0f;
    /// Pose relative to the owner's Bullet frame.
    btTransform local = btTransform::getIdentity();
    /// Without a body: the chain stamp up to the root; with one: up to the body.
    uint32_t stamp = 0;
    bool onBodyObject = false;  // sits on the body's own object
    // Position in the owner's `solids`, which is also the child number in its compound. BuildBody
    // sets it for solid members.
    int childIndex = -1;
    // Who listens. Worked out again when a listener object's component list changes: an addition
    // changes its last component, a removal its count (and instance ids are never reused).
    struct ListKey {
        size_t count = 0;
        uint64_t last = 0;
        bool operator==(const ListKey&) const = default;
    };
    ListKey ownKey, bodyKey;
    long long checkedStep = -1;  // the lists were looked at in this step
    bool hooksKnown = false;
    bool hearsTrigger = false;
    bool hearsCollision = false;
    bool queued = false;  // waits in the world's queue
    size_t index = 0;
};

// Everything the world knows about one registered Rigidbody. The btRigidBody inside is made once
// by AddBody and reused through rebuilds, so velocities survive a change of shape or mass and a
// pointer to it stays good until the body is dropped.
struct BodyRec {
    Rigidbody* rb = nullptr;
    int id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRec*> members;
    std::vector<ColliderRec*> solids;              // in compound child order
    std::vector<ColliderRec*> triggers;            // members with their own object
    btTransform com = btTransform::getIdentity();  // Bullet frame relative to the transform's
    uint32_t stamp = 0;
    bool inWorld = false;
    bool dirty = true;
    bool queued = false;  // waits in the world's queue
    bool kinematic = false;
    bool hasChildColliders = false;
    bool nanWarned = false;
    float frictionOverride = -1.0f;
    btVector3 preVelocity{0, 0, 0};
    long long velocityStep = -1;  // preVelocity was taken before this step
    // Bullet reports through it each body it moved in a step; only those are written back.
    struct Motion final : btMotionState {
        BodyRec* rec = nullptr;
        std::vector<BodyRec*>* moved = nullptr;
        // Bullet asks for this pose when the motion state is set and, for kinematic bodies, before
        // a step. Answering with the body's own pose leaves in place what SyncBody wrote there.
        void getWorldTransform(btTransform& pose) const override { pose = rec->body->getWorldTransform(); }
        // The pose handed over is ignored, since WriteBack reads the body itself. Bullet calls
        // this for active dynamic bodies, so sleeping and kinematic ones do not enter the list.
        void setWorldTransform(const btTransform&) override { moved->push_back(rec); }
    } motion;
    // A copy of the component's settings as BuildBody last applied them. A field that differs from
    // the live component marks the body dirty, so a new setting must be added both here and in
    // SettingsOf to be noticed.
    struct Settings {
        float mass = 1, drag = 0, angularDrag = 0, sleep = 0;
        Vector3 com{0, 0, 0};
        bool kinematic = false, gravity = true, freeze = false;
        bool operator==(const Settings&) const = default;
    } applied;
    // A Bullet action tied to a body's lifetime. The action itself is not owned here; onGone tells
    // its owner that the body is going away.
    struct Action {
        btActionInterface* action;
        std::function<void()> onGone;
    };
    std::vector<Action> actions;
    size_t index = 0;
};

namespace {

BodyRec::Settings SettingsOf(const Rigidbody& rb) {
    BodyRec::Settings s;
    s.mass = rb.mass;
    s.drag = rb.drag;
    s.angularDrag = rb.angularDrag;
    s.sleep = rb.sleepThreshold;
    s.com = rb.centerOfMass;
    s.kinematic = rb.isKinematic();
    s.gravity = rb.useGravity();
    s.freeze = rb.freezeRotation();
    return s;
}

// Finds the collider behind a Bullet object and the shape index Bullet reports with it. A body
// with one solid collider needs no index, whether its shape is used directly or sits in a
// compound. Otherwise the index is the compound's child number, which equals the place in
// `solids`. An index outside that range, or a body without solids, gives null.
ColliderRec* RecAt(const btCollisionObject* o, int index) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kKindCollider) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != kKindBody) return nullptr;
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    if (b->solids.size() == 1) return b->solids[0];
    if (index >= 0 && index < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<size_t>(index)];
    return nullptr;
}

/// The Bullet pose of a collider's shape now.
btTransform ShapePose(const ColliderRec& r) {
    if (r.object) return r.object->getWorldTransform();
    if (r.owner) return r.owner->body->getWorldTransform() * r.local;
    return btTransform::getIdentity();
}

// Works in the shape's own space. The comparisons are strict, so a point exactly on the surface
// counts as outside.
bool ShapeContains(const ColliderRec& r, const btVector3& worldPoint) {
    if (!r.shape) return false;
    btVector3 q = ShapePose(r).invXform(worldPoint);
    switch (r.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(r.shape.get())->getHalfExtentsWithMargin();
            return std::fabs(q.x()) < h.x() && std::fabs(q.y()) < h.y() && std::fabs(q.z()) < h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return q.length() < static_cast<const btSphereShape*>(r.shape.get())->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(r.shape.get());
            int axis = cap->getUpAxis();
            // Takes away the nearest point of the capsule's inner segment, which leaves a sphere
            // test. With half height 1 and radius 0.6, the point (0.2, 1.5, 0) becomes (0.2, 0.5,
            // 0), whose length of about 0.54 is inside. At the side, where the coordinate is
            // within the half height, it becomes 0 and the distance to the axis decides.
            q[axis] -= btClamped(q[axis], -cap->getHalfHeight(), cap->getHalfHeight());
            return q.length() < cap->getRadius();
        }
        default:
            return false;
    }
}

}  // namespace

// ---- world ---------------------------------------------------------------------------------

struct PhysicsWorld::Impl final : TransformObserver {
    // Bullet's parts, in construction order (the world goes first on the way out).
    SameBodyFilter filter;
    // The shape of bodies that have no solid collider. With it they can still be in the Bullet
    // world, where they take forces and move.
    btEmptyShape emptyShape;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    bool allOwnersDirty = false;  // a body came or went, or a parent changed
    // Set when a collider arrives. ResolveOwners then looks at the colliders marked needsOwner and
    // spares the rest, unlike allOwnersDirty, which makes it look at the whole list.
    bool someNeedOwner = false;
    int nextBodyId = 1;
    long long steps = 0;

    // What to look at before the next step or query, in the order it came: records that are new,
    // changed, or whose transforms code moved. A resting world costs nothing here. One of each
    // pair is set; a record that goes is blanked.
    std::vector<std::pair<BodyRec*, ColliderRec*>> queue;
    // The bodies Bullet moved in the last step.
    std::vector<BodyRec*> moved;
    // The body whose pose is being written back: its own moves are not news.
    const BodyRec* writingBack = nullptr;

    // Contacts of the last step.
    struct Entry {
        // Instance ids of the two colliders, the smaller one in ka. CollectContacts puts the sides
        // in this order, so a pair has the same key whichever way round Bullet lists it.
        uint64_t ka, kb;
        bool trigger;
        Collider* a;
        Collider* b;
        uint32_t c0, cn;      // contact points in `points` (normals as seen by a)
        Vector3 relVelocity;  // b's velocity minus a's, before the step
        ObjectId ida, idb;
        ObjectId bodyA, bodyB;
    };
    struct Pair {
        uint64_t ka, kb;
        bool trigger;
        uint8_t entered;  // bit 0: a heard Enter, bit 1: b did
        Collider* a;
        Collider* b;
        ObjectId ida, idb;
        ObjectId bodyA, bodyB;  // the other listeners of each side (0: none)
        uint32_t e0, e1;        // its entries this step
        Vector3 relVelocity;
        uint32_t slot = 0;  // of an ongoing pair: its index in `active`
        bool SameKey(const Pair& o) const { return ka == o.ka && kb == o.kb && trigger == o.trigger; }
        // The same order as the sort of the entries in DiffPairs. The merge there and the binary
        // search in FindActive both depend on it, so the two must be changed together.
        bool operator<(const Pair& o) const {
            if (ka != o.ka) return ka < o.ka;
            if (kb != o.kb) return kb < o.kb;
            return trigger < o.trigger;
        }
    };
    enum class Phase { Enter, Stay, Exit };
    std::vector<Entry> entries;
    std::vector<ContactPoint> points;
    std::vector<Pair> active, next, exits, ongoing;
    bool dispatching = false;
    // Counts the colliders removed while callbacks run. Once it is above 0, the slots stored in
    // `ongoing` may no longer match the positions in `active`.
    int removalsWhileDispatching = 0;

    Impl() {
        world.setGravity(Bt(g_gravity));
        // Static and resting objects only move when we move them; we refresh their bounds then.
        // (A plain Bullet program refreshes every object's bounds every step, which in a level
        // full of static colliders costs more than the rest of the step.)
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    // Takes the actions and objects out of the Bullet world while it still exists, and clears
    // native_ so that the components do not keep pointers to freed records. The components must
    // therefore still be alive when the world is destroyed.
    ~Impl() {
        for (auto& b : bodies) {
            for (auto& a : b->actions) world.removeAction(a.action);
            if (b->inWorld) world.removeRigidBody(b->body.get());
            b->rb->native_ = nullptr;
        }
        for (auto& r : colliders) {
            if (r->inWorld) world.removeCollisionObject(r->object.get());
            r->c->native_ = nullptr;
        }
        colliders.clear();
        bodies.clear();
    }

    static BodyRec* Rec(const Rigidbody& rb) { return static_cast<BodyRec*>(rb.native_); }
    static ColliderRec* Rec(const Collider& c) { return static_cast<ColliderRec*>(c.native_); }

    // The flag keeps a record from standing in the queue twice. Prepare clears it just before it
    // looks at the record, so the record can be queued again from then on.
    void Queue(BodyRec& b) {
        if (b.queued) return;
        b.queued = true;
        queue.push_back({&b, nullptr});
    }
    void Queue(ColliderRec& r) {
        if (r.queued) return;
        r.queued = true;
        queue.push_back({nullptr, &r});
    }
    template <typename Rec>
    void Unqueue(Rec& rec) {
        // Entries are blanked rather than erased, so the indices of the others stay valid.
        // Comparing through void pointers lets one template serve both record types; the list is
        // searched only when the record is really in it.
        if (!rec.queued) return;
        rec.queued = false;
        for (auto& [b, r] : queue) {
            if (b == static_cast<const void*>(&rec)) b = nullptr;
            if (r == static_cast<const void*>(&rec)) r = nullptr;
        }
    }
    void TransformMoved(Transform& t) override;
    void BeforeStep();

    void Prepare();
    void ResolveOwners();
    BodyRec* FindOwner(const Collider& c) const;
    void Detach(ColliderRec& r);
    void Unhook(BodyRec& b);
    void BuildShape(ColliderRec& r);
    void BuildBody(BodyRec& b);
    void PlaceOwnObject(ColliderRec& r);
    void SyncBody(BodyRec& b);
    void SyncStatic(ColliderRec& r);
    void WriteBack();
    void FollowBody(BodyRec& b);
    void DropCollider(ColliderRec& r, bool unwatch);
    void DropBody(BodyRec& b, bool unwatch);
    bool CheckCollider(ColliderRec& r);
    std::vector<Pair> TakePairsOf(const Collider& c);
    void WakeTouching(const btCollisionObject* o);

    bool Hears(ColliderRec& r, bool trigger);
    bool Dormant(const Collider& c) const;
    void CollectContacts();
    void DiffPairs();
    void Dispatch();
    void Deliver(Phase phase, const Pair& p, size_t hint = SIZE_MAX);
    void DeliverSide(Phase phase, const Pair& p, bool sideA);
    Pair* FindActive(const Pair& key, size_t hint = SIZE_MAX);
};

// The latest world becomes the current one, and the engine reports moved transforms to its Impl
// from here on.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    g_world = this;
    if (Engine* engine = Engine::Current()) engine->SetTransformObserver(impl_.get());
}

PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) g_world = nullptr;
    Engine* engine = Engine::Current();
    // The engine holds a plain pointer to the Impl, so it must be cleared before the Impl goes. It
    // is left alone when another world has registered itself in the meantime.
    if (engine && engine->transformObserver() == impl_.get()) engine->SetTransformObserver(nullptr);
    impl_.reset();
}

void PhysicsWorld::ResetClassState() {
    // Changes the stored value, which the next world reads when it is made; an existing Bullet
    // world is not touched here.
    g_gravity = Vector3(0.0f, -9.81f, 0.0f);
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

long long PhysicsWorld::stepCount() const {
    return impl_->steps;
}

Vector3 PhysicsWorld::gravity() {
    return g_gravity;
}

// Works without a world too, because the value is stored first. A vector with a NaN or infinite
// component is refused as a whole and the old gravity stays.
void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!Finite(g)) {
        Debug::LogWarning("Physics.gravity must be finite; it is left at (" + FormatFloat(g_gravity.x) +
                          ", " + FormatFloat(g_gravity.y) + ", " + FormatFloat(g_gravity.z) + ")");
        return;
    }
    g_gravity = g;
    if (g_world) g_world->impl_->world.setGravity(Bt(g));
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
    // Registering the same component again does nothing, so velocities and the watch on its
    // transform are not set up twice.
    if (rb.native_) return;
    auto rec = std::make_unique<BodyRec>();
    BodyRec& b = *rec;
    b.rb = &rb;
    b.id = impl_->nextBodyId++;
    // Built at once (without shape) so velocities and forces given before the first step stick.
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, &impl_->emptyShape,
                                                btVector3(0.1f, 0.1f, 0.1f));
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kKindBody);
    b.body->setUserIndex2(b.id);
    b.body->setLinearVelocity(Bt(rb.pendingVelocity_));
    b.body->setAngularVelocity(Bt(rb.pendingAngularVelocity_));
    // The record and its body must be in place before setMotionState, because Bullet asks the
    // motion state for a pose at once and getWorldTransform reads it through rec->body.
    b.motion.rec = &b;
    b.motion.moved = &impl_->moved;
    b.body->setMotionState(&b.motion);
    b.index = impl_->bodies.size();
    rb.native_ = &b;
    // Balanced by the Watch(-1) in DropBody. ForgetBody leaves that out.
    rb.transform()->Watch(+1);
    impl_->bodies.push_back(std::move(rec));
    // Colliders on this object or below it may now belong to this body instead of one further up,
    // or of none.
    impl_->allOwnersDirty = true;
    impl_->Queue(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (BodyRec* b = Impl::Rec(rb)) impl_->DropBody(*b, true);
}

void PhysicsWorld::ForgetBody(Rigidbody& rb) {
    // Engine shutdown: the transform may be gone already.
    if (BodyRec* b = Impl::Rec(rb)) impl_->DropBody(*b, false);
}

// Forces a full rebuild at the next Prepare. BodyTouched below merely queues the body, and
// SyncBody then finds out for itself whether settings or pose changed.
void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (BodyRec* b = Impl::Rec(rb)) {
        b->dirty = true;
        impl_->Queue(*b);
    }
}

void PhysicsWorld::BodyTouched(Rigidbody& rb) {
    if (BodyRec* b = Impl::Rec(rb)) impl_->Queue(*b);
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.native_) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->c = &c;
    // Decided once here; ResolveOwners gives such a collider no owner even when a Rigidbody sits
    // above it, so it is placed as an object of its own.
    rec->ground = dynamic_cast<GroundCollider*>(&c) != nullptr;
    rec->index = impl_->colliders.size();
    c.native_ = rec.get();
    c.transform()->Watch(+1);
    // A new record starts with needsOwner, shapeDirty and objectDirty set. The next step or query
    // thus finds its owner and builds it; nothing enters the Bullet world yet.
    impl_->Queue(*rec);
    impl_->colliders.push_back(std::move(rec));
    impl_->someNeedOwner = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderRec* r = Impl::Rec(c);
    if (!r) return;
    // The pairs are copied out before the record is destroyed, since the Exit callbacks below need
    // their ids and their `entered` bits.
    std::vector<Impl::Pair> ended = impl_->TakePairsOf(c);
    impl_->DropCollider(*r, true);
    // Must be counted before the Exit handlers run: a Dispatch further up the stack relies on it
    // to stop trusting its stored slots.
    if (impl_->dispatching) ++impl_->removalsWhileDispatching;
    // After the cleanup, so that a handler that disables more colliders finds a consistent world.
    for (const Impl::Pair& p : ended) impl_->Deliver(Impl::Phase::Exit, p);
}

void PhysicsWorld::ForgetCollider(Collider& c) {
    ColliderRec* r = Impl::Rec(c);
    if (!r) return;
    // The pairs are dropped without an Exit, and the collider's transform is not touched, as it
    // may no longer exist.
    impl_->TakePairsOf(c);
    impl_->DropCollider(*r, false);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (ColliderRec* r = Impl::Rec(c)) {
        // A collider that is part of a body is rebuilt through that body, because the compound,
        // the mass distribution and the triggers are set up there. One without a body has just its
        // own object to replace.
        r->shapeDirty = true;
        if (r->owner) {
            r->owner->dirty = true;
            impl_->Queue(*r->owner);
        } else {
            r->objectDirty = true;
            impl_->Queue(*r);
        }
    }
}

void PhysicsWorld::HierarchyChanged(Component& component) {
    // A new parent can put a different Rigidbody above colliders further down, so ownership is
    // checked again for the whole list rather than for this component alone.
    impl_->allOwnersDirty = true;
    if (auto* c = dynamic_cast<Collider*>(&component)) {
        if (ColliderRec* r = Impl::Rec(*c)) {
            r->stamp = ~r->stamp;  // look at its pose again
            r->needsOwner = true;
            impl_->Queue(*r);
        }
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
        if (BodyRec* b = Impl::Rec(*rb)) {
            // The sum over the new ancestors could by chance equal the old one, so the stored
            // stamp is flipped to a value unlike it: 12 becomes 4294967283. SyncBody then takes
            // the body as moved.
            b->stamp = ~b->stamp;
            impl_->Queue(*b);
        }
    }
}

// Only queues records; poses are read later in Prepare, so several moves between two steps cost
// one update. While WriteBack sets a body's transform, that transform and the colliders owned by
// the body are skipped. Other bodies and colliders reported in that time are still queued.
void PhysicsWorld::Impl::TransformMoved(Transform& t) {
    if (writingBack && &t == writingBack->rb->transform()) return;
    for (auto& comp : t.gameObject()->Components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
            if (BodyRec* b = Rec(*rb)) Queue(*b);
        } else if (auto* c = dynamic_cast<Collider*>(comp.get())) {
            // A member that moved only with its body keeps its place on it.
            ColliderRec* r = Rec(*c);
            if (r && !(writingBack && r->owner == writingBack)) Queue(*r);
        }
    }
}

// Bodies resting on something that changes or goes away must not sleep on in the air.
void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* o) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        // Finds the object on the far side of the manifold, or null when `o` is on neither side. A
        // manifold without points is passed over, as its shapes are merely close.
        const btCollisionObject* other = m->getBody0() == o   ? m->getBody1()
                                         : m->getBody1() == o ? m->getBody0()
                                                              : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

std::vector<PhysicsWorld::Impl::Pair> PhysicsWorld::Impl::TakePairsOf(const Collider& c) {
    std::vector<Pair> taken;
    // remove_if keeps the remaining pairs in order, so `active` stays sorted for FindActive. The
    // taken pairs go to the caller, who decides whether an Exit is sent.
    auto keep = std::remove_if(active.begin(), active.end(), [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        taken.push_back(p);
        return true;
    });
    active.erase(keep, active.end());
    return taken;
}

void PhysicsWorld::Impl::DropCollider(ColliderRec& r, bool unwatch) {
    Unqueue(r);
    if (unwatch) r.c->transform()->Watch(-1);
    // Waking comes first, because removing an object from the Bullet world also discards the
    // manifolds that WakeTouching reads.
    if (r.inWorld) {
        if (!r.trigger) WakeTouching(r.object.get());  // a trigger holds nothing up
        world.removeCollisionObject(r.object.get());
    }
    r.inWorld = false;
    // The body's shape may point at this collider's shape, which dies with the record at the end
    // of this method. Detach makes the body let go of it.
    if (r.owner) Detach(r);
    r.c->native_ = nullptr;
    size_t i = r.index;
    // The last record takes the freed place and learns its new index, so removal does not shift
    // the list. The order of `colliders` therefore means nothing. The record `r` is gone after
    // this, and must not be used.
    if (i + 1 != colliders.size()) {
        colliders[i] = std::move(colliders.back());
        colliders[i]->index = i;
    }
    colliders.pop_back();
}

void PhysicsWorld::Impl::DropBody(BodyRec& b, bool unwatch) {
    Unqueue(b);
    // BeforeStep and WriteBack follow the pointers in `moved` without asking whether the body
    // still exists.
    std::erase(moved, &b);
    if (unwatch) b.rb->transform()->Watch(-1);
    // Moved out of the record so that the callbacks at the end can be run from a list nobody else
    // edits: a callback that calls RemoveBodyAction finds nothing left under this body.
    std::vector<BodyRec::Action> actions = std::move(b.actions);
    b.actions.clear();
    for (auto& a : actions) world.removeAction(a.action);
    if (b.inWorld) {
        WakeTouching(b.body.get());
        world.removeRigidBody(b.body.get());
    }
    b.inWorld = false;
    // The members live on without this body. They are queued and marked so that the next Prepare
    // finds them another body further up or places them as objects of their own.
    for (ColliderRec* r : b.members) {
        r->owner = nullptr;
        r->needsOwner = true;
        r->childIndex = -1;
        if (r->inWorld) world.removeCollisionObject(r->object.get());
        r->inWorld = false;
        r->objectDirty = true;
        Queue(*r);
    }
    allOwnersDirty = true;
    b.rb->native_ = nullptr;
    size_t i = b.index;
    // Keeps the record and its btRigidBody alive until the method returns, so the body still
    // exists while the onGone callbacks run, although it is already out of the world and native_
    // is null.
    std::unique_ptr<BodyRec> owned = std::move(bodies[i]);
    if (i + 1 != bodies.size()) {
        bodies[i] = std::move(bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();
    // The actions' owners must not keep pointers to the body.
    for (auto& a : actions) {
        if (a.onGone) a.onGone();
    }
}

// ---- owners --------------------------------------------------------------------------------

BodyRec* PhysicsWorld::Impl::FindOwner(const Collider& c) const {
    // The nearest Rigidbody wins, starting with the collider's own object and going up through the
    // parents. One without a record here is passed over, so the search goes on above it.
    for (const GameObject* go = c.gameObject(); go; go = go->parentObject()) {
        for (auto& comp : go->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->native_) return Rec(*rb);
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::Unhook(BodyRec& b) {
    if (b.inWorld) {
        WakeTouching(b.body.get());
        world.removeRigidBody(b.body.get());
    }
    b.inWorld = false;
    // The body must stop pointing at the compound before the compound is freed on the next line.
    // It stays out of the world, with the empty shape, until BuildBody runs again.
    b.body->setCollisionShape(&emptyShape);
    b.compound.reset();
    b.solids.clear();
    b.dirty = true;
    Queue(b);
}

void PhysicsWorld::Impl::Detach(ColliderRec& r) {
    BodyRec* b = r.owner;
    if (!b) return;
    // Taken off both lists and given no new owner; the caller either destroys the record or
    // assigns another body.
    b->members.erase(std::remove(b->members.begin(), b->members.end(), &r), b->members.end());
    b->triggers.erase(std::remove(b->triggers.begin(), b->triggers.end(), &r), b->triggers.end());
    Unhook(*b);
    r.owner = nullptr;
    r.childIndex = -1;
    if (r.inWorld) world.removeCollisionObject(r.object.get());
    r.inWorld = false;
    r.objectDirty = true;
}

void PhysicsWorld::Impl::ResolveOwners() {
    bool all = allOwnersDirty;
    // Cleared before the loop, so a request made from now on is kept for the next call.
    allOwnersDirty = false;
    someNeedOwner = false;
    for (auto& rp : colliders) {
        ColliderRec& r = *rp;
        if (!all && !r.needsOwner) continue;
        r.needsOwner = false;
        BodyRec* owner = r.ground ? nullptr : FindOwner(*r.c);
        // Most useful after a change elsewhere in the scene: a collider whose owner is still right
        // causes no rebuild.
        if (owner == r.owner) continue;
        if (r.owner) Detach(r);
        r.owner = owner;
        r.objectDirty = true;
        Queue(r);
        if (r.inWorld) world.removeCollisionObject(r.object.get());
        r.inWorld = false;
        if (owner) {
            owner->members.push_back(&r);
            // The new owner has to be rebuilt with this member, and it leaves the world until
            // then. When five colliders join a body in one pass, BuildBody still runs once, as
            // Unhook queues the body once.
            Unhook(*owner);
            GameObject* bodyGo = owner->rb->gameObject();
            // Left empty when the collider sits on the body's own object. DeliverSide would
            // otherwise call the same components twice, once for the collider and once for the
            // body.
            r.bodyObject = bodyGo != r.c->gameObject() ? bodyGo->Id() : ObjectId{};
        } else {
            r.bodyObject = ObjectId{};
        }
    }
}

// ---- building ------------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
    WorldShape ws = r.c->ComputeWorldShape();
    // The geometry, scale and trigger flag the shape is made from are remembered. CheckCollider
    // and the sync methods compare them with the current ones to find out when the shape is out of
    // date.
    r.geom = r.c->Geometry();
    r.scale = r.c->transform()->lossyScale();
    r.trigger = r.c->isTrigger();
    switch (ws.kind) {
        case ColliderGeometry::Kind::Box: {
            // The margin is limited to a quarter of the smallest half extent: for half extents (1,
            // 0.05, 1) it may be 0.0125 at most.
            btVector3 h = Bt(ws.halfExtents);
            auto box = std::make_unique<btBoxShape>(h);
            // Bullet keeps its margin inside the box; thin boxes need a thinner one. Setting the
            // margin it has already would round the box's size off by a bit.
            const float margin = std::min(box->getMargin(), 0.25f * h[h.minAxis()]);
            if (margin != box->getMargin()) box->setMargin(margin);
            r.shape = std::move(box);
            break;
        }
        case ColliderGeometry::Kind::Sphere:
            r.shape = std::make_unique<btSphereShape>(ws.radius);
            break;
        case ColliderGeometry::Kind::Capsule: {
            // Bullet's capsule height is the distance between the centres of its two end spheres,
            // without the caps. A half length of 0.5 with radius 0.25 gives a height of 1 and a
            // capsule 1.5 long from tip to tip.
            float length = 2.0f * ws.halfLength;
            if (ws.axis == 0) {
                r.shape = std::make_unique<btCapsuleShapeX>(ws.radius, length);
            } else if (ws.axis == 2) {
                r.shape = std::make_unique<btCapsuleShapeZ>(ws.radius, length);
            } else {
                r.shape = std::make_unique<btCapsuleShape>(ws.radius, length);
            }
            break;
        }
    }
    r.shapeDirty = false;
}

void PhysicsWorld::Impl::BuildBody(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    Transform& t = *rb.transform();
    // The body is taken out of the world for the whole rebuild and added again at the end, since
    // Bullet sorts it into its lists by flags, group and mask at the moment it is added.
    if (b.inWorld) {
        WakeTouching(b.body.get());
        world.removeRigidBody(b.body.get());
    }
    b.inWorld = false;
    // The trigger list is made anew below, and a member may have turned from trigger to solid. Its
    // old object must be out of the world before the list forgets it.
    for (ColliderRec* r : b.triggers) {
        if (r->inWorld) world.removeCollisionObject(r->object.get());
        r->inWorld = false;
    }

    BodyRec::Settings s = SettingsOf(rb);
    b.applied = s;
    float mass = s.mass;
    // Written as a negated test so that a NaN mass is caught too. Kinematic bodies are exempt,
    // because their mass is set to zero further down whatever the field says.
    if (!s.kinematic && !(mass > 0.0f && Finite(mass))) {
        if (!rb.massWarned_) {
            Debug::LogWarning("Rigidbody on '" + rb.name() + "': mass must be positive (it is " +
                              FormatFloat(mass) + "); 1 is used");
            rb.massWarned_ = true;
        }
        mass = 1.0f;
    }
    Vector3 com = Finite(s.com) ? s.com : Vector3(0, 0, 0);
    b.com = btTransform(btQuaternion::getIdentity(), Bt(com));
    btTransform transformPose = WorldFrame(t);
    if (!Finite(t.position()) || !Finite(t.rotation())) {
        Debug::LogWarning("Rigidbody on '" + rb.name() +
                          "': its position or rotation is not a number; it is kept "
                          "where it was");
        // Undoes the centre of mass that the next line applies, so `frame` comes out as the pose
        // the body already has in Bullet.
        transformPose = b.body->getWorldTransform() * b.com.inverse();
    }
    // Bullet places a body by its centre of mass. A transform at (10, 0, 0) without rotation and a
    // centre of (0, 1, 0) give a Bullet frame at (10, 1, 0); WriteBack goes the other way with the
    // inverse.
    btTransform frame = transformPose * b.com;
    btTransform inverseFrame = frame.inverse();

    // Members in a fixed order, so rebuilds come out the same whatever order they arrived in.
    std::sort(b.members.begin(), b.members.end(), [](const ColliderRec* x, const ColliderRec* y) {
        return x->c->GetInstanceID() < y->c->GetInstanceID();
    });
    b.solids.clear();
    b.triggers.clear();
    b.hasChildColliders = false;
    GameObject* bodyGo = rb.gameObject();
    for (ColliderRec* r : b.members) {
        if (r->shapeDirty || !r->shape || r->trigger != r->c->isTrigger()) BuildShape(*r);
        WorldShape ws = r->c->ComputeWorldShape();
        r->onBodyObject = r->c->gameObject() == bodyGo;
        if (!r->onBodyObject) b.hasChildColliders = true;
        // The collider's pose as seen from the Bullet frame, so the centre of mass offset is
        // already taken out. With a centre of mass of (0, 1, 0), a collider centred on the
        // transform gets the local position (0, -1, 0) and needs a compound.
        r->local = inverseFrame * btTransform(Bt(ws.rotation), Bt(ws.center));
        // A collider on the body's own object turns with it. Setting the identity outright removes
        // the rounding left by the inverse and the product, so NearIdentity can succeed.
        if (r->onBodyObject) r->local.setRotation(btQuaternion::getIdentity());
        // Summed up to the body and no further, so that it changes when the collider moves against
        // the body and not when both move together.
        r->stamp = ChainStamp(r->c->transform(), &t);
        r->friction = r->c->friction;
        r->bounciness = r->c->bounciness;
        if (r->trigger) {
            b.triggers.push_back(r);
        } else {
            // The index must match the order of the addChildShape calls below. RecAt and
            // updateChildTransform depend on it.
            r->childIndex = static_cast<int>(b.solids.size());
            b.solids.push_back(r);
        }
    }

    btCollisionShape* shape = &emptyShape;
    std::unique_ptr<btCompoundShape> compound;
    if (b.solids.size() == 1 && NearIdentity(b.solids[0]->local)) {
        shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
        // The first argument asks Bullet for a bounding tree over the children; up to four
        // children do without one.
        compound = std::make_unique<btCompoundShape>(b.solids.size() > 4, static_cast<int>(b.solids.size()));
        for (ColliderRec* r : b.solids) compound->addChildShape(r->local, r->shape.get());
        shape = compound.get();
    }
    // The body gets its new shape before the old compound is freed by the assignment that follows.
    b.body->setCollisionShape(shape);
    b.compound = std::move(compound);

    btRigidBody& body = *b.body;
    b.kinematic = s.kinematic;
    if (s.kinematic) {
        // A zero mass marks the body static; a kinematic one must stay in the moving list so that
        // Bullet works out its velocity from our moves.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
        // A body without solid colliders has no shape to work out an inertia from, and
        // btEmptyShape cannot supply one. It gets a tenth of its mass on the three axes, so mass 5
        // gives 0.5.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (shape != &emptyShape) shape->calculateLocalInertia(mass, inertia);
        // Bullet turns a zero inertia into a zero inverse inertia, so torques no longer turn the
        // body. The angular factor below is set to 0 as well.
        if (s.freeze) inertia.setZero();
        body.setMassProps(mass, inertia);
        // A rebuild wakes a dynamic body. With a threshold of 0 or less it is not allowed to fall
        // asleep at all.
        body.forceActivationState(s.sleep > 0.0f ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.setDeactivationTime(0.0f);
    }
    body.setAngularFactor(s.freeze ? 0.0f : 1.0f);
    body.updateInertiaTensor();
    // Bullet's damping is a fraction between 0 and 1, so a drag of 3 acts like 1 and a non-finite
    // one like 0.
    auto damping = [](float d) { return Finite(d) ? std::clamp(d, 0.0f, 1.0f) : 0.0f; };
    body.setDamping(damping(s.drag), damping(s.angularDrag));
    // The threshold is a kinetic energy per unit of mass, v * v / 2, and Bullet wants a speed. A
    // threshold of 0.005 gives the square root of 0.01, which is 0.1; the same number is used for
    // the angular speed.
    float sleepSpeed = s.sleep > 0.0f && Finite(s.sleep) ? std::sqrt(2.0f * s.sleep) : 0.0f;
    body.setSleepingThresholds(sleepSpeed, sleepSpeed);
    if (s.gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag stops the world from handing its gravity to this body, but Bullet keeps a
        // gravity per body, so one given earlier would go on pulling until it is set to zero.
        body.setGravity(btVector3(0, 0, 0));
    }
    // An override of 0 or more wins, then the first solid collider, then 0.6 for a body without
    // any. The members are sorted by instance id, so the first solid is the one with the lowest
    // id. SetFrictionOverride and CheckCollider follow the same order of precedence.
    float friction = b.frictionOverride >= 0.0f ? b.frictionOverride
                     : b.solids.empty()         ? 0.6f
                                                : b.solids[0]->c->friction;
    body.setFriction(friction);
    body.setRestitution(b.solids.empty() ? 0.0f : b.solids[0]->c->bounciness);
    body.setWorldTransform(frame);
    // Both poses are set so that no motion lies between them. Bullet works out a kinematic body's
    // velocity from their difference, and a rebuild must not look like a move.
    body.setInterpolationWorldTransform(frame);
    if (!s.gravity) body.setGravity(btVector3(0, 0, 0));

    int group = b.solids.empty() ? 0 : (s.kinematic ? kKinematic : kDynamic);
    world.addRigidBody(&body, group, MaskOf(group));
    if (!s.gravity) body.setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    b.stamp = ChainStamp(&t);
    b.dirty = false;

    // Placed last, because PlaceOwnObject reads the body's new pose and the local poses worked out
    // above.
    for (ColliderRec* r : b.triggers) {
        r->objectDirty = true;
        PlaceOwnObject(*r);
    }
}

// Places a collider's own object (a static collider or a trigger) in the world.
void PhysicsWorld::Impl::PlaceOwnObject(ColliderRec& r) {
    if (r.inWorld) {
        if (!r.trigger) WakeTouching(r.object.get());
        world.removeCollisionObject(r.object.get());
    }
    r.inWorld = false;
    // The old object has left the world by now, so its shape can be replaced before
    // setCollisionShape hands over the new one.
    if (r.shapeDirty || !r.shape || r.trigger != r.c->isTrigger()) BuildShape(r);
    if (!r.object) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setUserPointer(&r);
        r.object->setUserIndex(kKindCollider);
    }
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    // Triggers that follow a body are static to Bullet as well; FollowBody moves them by hand. The
    // no-contact-response flag keeps them from pushing anything, and it is also how
    // CollectContacts and IsSolid recognise a trigger.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Triggers stay awake so that they see sleeping bodies arrive and leave.
    o.forceActivationState(r.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setFriction(r.c->friction);
    o.setRestitution(r.c->bounciness);
    r.friction = r.c->friction;
    r.bounciness = r.c->bounciness;
    // Gives SameBodyFilter the owner's id, so a body does not set off its own triggers. The filter
    // reads it when a pair is formed, so it must be set before the object is added.
    o.setUserIndex2(r.owner ? r.owner->id : 0);
    if (r.owner) {
        // `local` was worked out by BuildBody, so a trigger with an owner is placed from there and
        // not before its body is built.
        o.setWorldTransform(r.owner->body->getWorldTransform() * r.local);
    } else {
        Transform& t = *r.c->transform();
        WorldShape ws = r.c->ComputeWorldShape();
        if (Finite(ws.center) && Finite(ws.rotation)) {
            o.setWorldTransform(btTransform(Bt(ws.rotation), Bt(ws.center)));
        } else {
            Debug::LogWarning("Collider on '" + r.c->name() +
                              "': its position or rotation is not a number; it "
                              "stays where it was");
        }
        r.stamp = ChainStamp(&t);
    }
    // A free trigger cannot meet static colliders, since neither would move into the other. A
    // trigger on a body can, because the body carries it around.
    int group = r.trigger ? (r.owner ? kTriggerBody : kTriggerStatic) : kStatic;
    world.addCollisionObject(&o, group, MaskOf(group));
    r.inWorld = true;
    r.objectDirty = false;
}

// ---- pose sync -----------------------------------------------------------------------------

// Fields that code may set without telling: true when the shape must be built again (the owner,
// or the collider's own object, is marked for it).
bool PhysicsWorld::Impl::CheckCollider(ColliderRec& r) {
    Collider& c = *r.c;
    // A change of size, trigger flag or geometry cannot be patched into the Bullet object, so it
    // is just marked here and left to the rebuild. Friction and bounciness, below, are handed over
    // directly.
    bool changed = r.shapeDirty || c.isTrigger() != r.trigger || !(c.Geometry() == r.geom);
    if (changed) {
        r.shapeDirty = true;
        if (r.owner) {
            r.owner->dirty = true;
        } else {
            r.objectDirty = true;
        }
        return true;
    }
    if (c.friction != r.friction || c.bounciness != r.bounciness) {
        r.friction = c.friction;
        r.bounciness = c.bounciness;
        if (r.object) {
            r.object->setFriction(c.friction);
            r.object->setRestitution(c.bounciness);
        }
        // A body has one friction and one restitution, taken from its first solid collider.
        // Changing those fields on another member is remembered but does not alter the body.
        if (r.owner && !r.owner->solids.empty() && r.owner->solids[0] == &r) {
            if (r.owner->frictionOverride < 0.0f) r.owner->body->setFriction(c.friction);
            r.owner->body->setRestitution(c.bounciness);
        }
    }
    return false;
}

// Bullet does not know that these triggers belong to the body, so their poses are set again after
// the body has moved, each with its stored offset.
void PhysicsWorld::Impl::FollowBody(BodyRec& b) {
    const btTransform& frame = b.body->getWorldTransform();
    for (ColliderRec* r : b.triggers) {
        if (r->inWorld) r->object->setWorldTransform(frame * r->local);
    }
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b) {
    Transform& t = *b.rb->transform();
    // Settings are plain fields without a notice of their own, so they are compared in full. A
    // difference leads to BuildBody, which reads pose, members and settings anew; that is why the
    // method returns after it.
    if (!(SettingsOf(*b.rb) == b.applied)) b.dirty = true;
    uint32_t stamp = ChainStamp(&t);
    bool moved = stamp != b.stamp;
    if (moved) {
        b.stamp = stamp;
        // A scale anywhere up the chain resizes the shapes.
        for (ColliderRec* r : b.members) {
            if (r->c->transform()->lossyScale() != r->scale) {
                r->shapeDirty = true;
                b.dirty = true;
            }
        }
    }
    if (b.dirty) {
        BuildBody(b);
        return;
    }
    if (moved) {
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (Finite(p) && Finite(q)) {
            btTransform frame = btTransform(Bt(q), Bt(p)) * b.com;
            btRigidBody& body = *b.body;
            body.setWorldTransform(frame);
            // For a kinematic body the interpolation pose is left at the old place on purpose:
            // Bullet takes the velocity from the gap between the two poses. Moved by 0.1 before a
            // step of 0.02, the body pushes others as if it ran at 5 per second.
            if (!b.kinematic) {
                // A teleport: no sweep from the old pose.
                body.setInterpolationWorldTransform(frame);
                body.activate(true);
            }
            // Bounds are not refreshed for resting objects by the step itself, and queries between
            // steps use them, so a body moved by code needs this at once.
            world.updateSingleAabb(&body);
            FollowBody(b);
        } else if (!b.nanWarned) {
            Debug::LogWarning("Rigidbody on '" + b.rb->name() +
                              "': its position or rotation is not a number; the "
                              "body stays where it was");
            b.nanWarned = true;
        }
    }
    if (b.hasChildColliders) {
        // Colliders on child objects that moved relative to the body (an excavator's arm).
        bool compoundChanged = false;
        // The child poses are needed relative to the body's pose after the update above, so the
        // inverse is taken here and not earlier.
        const btTransform inverseFrame = b.body->getWorldTransform().inverse();
        for (ColliderRec* r : b.members) {
            if (r->onBodyObject) continue;
            uint32_t rs = ChainStamp(r->c->transform(), &t);
            if (rs == r->stamp) continue;
            r->stamp = rs;
            if (r->c->transform()->lossyScale() != r->scale) {
                r->shapeDirty = true;
                BuildBody(b);
                return;
            }
            WorldShape ws = r->c->ComputeWorldShape();
            r->local = inverseFrame * btTransform(Bt(ws.rotation), Bt(ws.center));
            if (r->trigger) {
                if (r->inWorld) r->object->setWorldTransform(b.body->getWorldTransform() * r->local);
            } else if (b.compound && r->childIndex >= 0) {
                // The last argument puts off the compound's own bounds, which would otherwise be
                // worked out again for each moved child. That is done once after the loop,
                // followed by the bounds in the world.
                b.compound->updateChildTransform(r->childIndex, r->local, false);
                compoundChanged = true;
            } else {
                BuildBody(b);  // the single shape moved off the body's frame: it needs a compound now
                return;
            }
        }
        if (compoundChanged) {
            b.compound->recalculateLocalAabb();
            world.updateSingleAabb(b.body.get());
        }
    }
    if (!b.kinematic) {
        b.preVelocity = b.body->getLinearVelocity();
        // `steps` goes up right after the simulation. A velocity taken at count 7 is therefore
        // recognised in CollectContacts as steps - 1 when the count stands at 8.
        b.velocityStep = steps;
    }
}

void PhysicsWorld::Impl::SyncStatic(ColliderRec& r) {
    // Placing the object reads pose, scale and material afresh, so nothing below is needed after
    // it. This is also the path of a collider seen for the first time.
    if (r.objectDirty || r.shapeDirty || !r.inWorld) {
        PlaceOwnObject(r);
        return;
    }
    Transform& t = *r.c->transform();
    uint32_t stamp = ChainStamp(&t);
    if (stamp == r.stamp) return;
    r.stamp = stamp;
    // A scale on the object or on a parent changes the size of the shape, which a new pose alone
    // would not show.
    if (t.lossyScale() != r.scale) {
        r.shapeDirty = true;
        PlaceOwnObject(r);
        return;
    }
    WorldShape ws = r.c->ComputeWorldShape();
    // The object stays where it was. The stamp is already stored, so the pose is looked at again
    // after the next change rather than at each call.
    if (!Finite(ws.center) || !Finite(ws.rotation)) return;
    r.object->setWorldTransform(btTransform(Bt(ws.rotation), Bt(ws.center)));
    world.updateSingleAabb(r.object.get());
    // Bodies that rested on the collider are still listed in the manifolds of the last step, so
    // they can be found and woken after it has moved away.
    if (!r.trigger) WakeTouching(r.object.get());
}

void PhysicsWorld::Impl::Prepare() {
    // Must come first: it queues the colliders and bodies whose ownership changed, and the loop
    // below then builds them in the same call.
    if (allOwnersDirty || someNeedOwner) ResolveOwners();
    // By index: looking at one record may queue another (a collider its body).
    for (size_t i = 0; i < queue.size(); ++i) {
        // A copy rather than a reference, because Queue may grow the vector and move its entries.
        // A blanked entry has both pointers null and is passed over.
        auto [b, r] = queue[i];
        if (r) {
            r->queued = false;
            CheckCollider(*r);
            if (r->owner) {
                // The body does the work for its members. It is put at the end of the queue unless
                // it is already waiting there, so the loop reaches it in this same pass.
                Queue(*r->owner);
            } else {
                SyncStatic(*r);
            }
        } else if (b) {
            b->queued = false;
            SyncBody(*b);
        }
    }
    queue.clear();
}

// Bodies in motion may have had their fields set by code, without a word (mass, drag, a
// collider's size): they are looked at every step; resting ones when they wake or move.
void PhysicsWorld::Impl::BeforeStep() {
    // `moved` still holds the bodies of the previous step here. DropBody takes a dying body out of
    // it, so the pointers are good.
    for (BodyRec* b : moved) {
        if (!(SettingsOf(*b->rb) == b->applied)) Queue(*b);
        for (ColliderRec* r : b->members) {
            if (CheckCollider(*r)) Queue(*b);
        }
    }
    Prepare();
    // Taken after Prepare, so that a velocity changed by then counts as the speed before the step.
    for (BodyRec* b : moved) {
        b->preVelocity = b->body->getLinearVelocity();
        b->velocityStep = steps;
    }
    // The list must be empty before the simulation, which fills it again through the motion
    // states.
    moved.clear();
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyRec* bp : moved) {
        BodyRec& b = *bp;
        if (!b.inWorld || b.kinematic) continue;
        btRigidBody& body = *b.body;
        Transform& t = *b.rb->transform();
        const btTransform& frame = body.getWorldTransform();
        if (!Finite(frame.getOrigin()) || !Finite(body.getLinearVelocity()) ||
            !Finite(body.getAngularVelocity())) {
            if (!b.nanWarned) {
                Debug::LogWarning(
                    "Rigidbody on '" + b.rb->name() +
                    "': the simulation gave a non-finite pose or velocity; the body is put back and "
                    "stopped");
                b.nanWarned = true;
            }
            // The transform still holds the pose from before the step, since nothing was written
            // to it. The body goes back there without speed or forces, and the next step starts
            // from finite values.
            btTransform back = WorldFrame(t) * b.com;
            body.setWorldTransform(back);
            body.setInterpolationWorldTransform(back);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            continue;
        }
        btScalar v2 = body.getLinearVelocity().length2();
        // Compares squares and takes the root only when needed. A velocity of (3000, 0, 4000) has
        // length 5000, is scaled by 0.2 and becomes (600, 0, 800).
        if (v2 > kMaxLinearSpeed * kMaxLinearSpeed) {
            body.setLinearVelocity(body.getLinearVelocity() * (kMaxLinearSpeed / std::sqrt(v2)));
        }
        btScalar w2 = body.getAngularVelocity().length2();
        if (w2 > kMaxAngularSpeed * kMaxAngularSpeed) {
            body.setAngularVelocity(body.getAngularVelocity() * (kMaxAngularSpeed / std::sqrt(w2)));
        }
        // Turns the pose of the centre of mass back into the pose of the transform, the reverse of
        // the product in BuildBody.
        btTransform pose = frame * b.com.inverse();
        Vector3 p = Gm(pose.getOrigin());
        Quaternion q = Gm(pose.getRotation());
        writingBack = &b;
        // Without a parent the local and the world pose are the same, so the local one can be set
        // directly.
        if (t.parent()) {
            t.SetPosition(p);
            t.SetRotation(q);
        } else {
            t.SetLocalPosition(p);
            t.SetLocalRotation(q);
        }
        writingBack = nullptr;
        // Writing the transform changed its version. Without storing the new stamp, the next
        // SyncBody would take the simulation's own result for a teleport and wake the body.
        b.stamp = ChainStamp(&t);
        if (!b.triggers.empty()) FollowBody(b);
    }
}

// ---- step ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    // Written this way round so that a NaN is refused along with zero and negative times.
    if (!(dt > 0.0f)) return;
    m.BeforeStep();
    // With no substeps allowed, Bullet makes one step of exactly dt and keeps no remainder for the
    // next call.
    m.world.stepSimulation(dt, 0, dt);
    ++m.steps;
    // The transforms are written before the callbacks go out, so handlers see the poses after the
    // step. The contacts are collected in full before the first handler runs, because a handler
    // may remove colliders and their manifolds.
    m.WriteBack();
    m.CollectContacts();
    m.DiffPairs();
    m.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    impl_->Prepare();
}

// ---- contacts and callbacks ----------------------------------------------------------------

bool PhysicsWorld::Impl::Hears(ColliderRec& r, bool trigger) {
    // A collider in many contacts is worked out once per step. Both answers are stored together,
    // so the argument just picks one of them.
    if (r.checkedStep == steps) return trigger ? r.hearsTrigger : r.hearsCollision;
    r.checkedStep = steps;
    auto keyOf = [](const GameObject* go) {
        ColliderRec::ListKey k;
        if (go && !go->Components().empty()) {
            k.count = go->Components().size();
            k.last = go->Components().back()->GetInstanceID();
        }
        return k;
    };
    const GameObject* own = r.c->gameObject();
    // Kept as an id and resolved anew, because the body's object may have been destroyed since;
    // then null is returned and it has no listeners.
    const GameObject* body =
        r.bodyObject.index != 0 ? static_cast<const GameObject*>(Object::Resolve(r.bodyObject)) : nullptr;
    ColliderRec::ListKey ownKey = keyOf(own), bodyKey = keyOf(body);
    if (!r.hooksKnown || !(ownKey == r.ownKey) || !(bodyKey == r.bodyKey)) {
        r.hooksKnown = true;
        r.ownKey = ownKey;
        r.bodyKey = bodyKey;
        uint32_t hooks = 0;
        for (const GameObject* go : {own, body}) {
            if (!go) continue;
            // The hooks of both objects are merged, so a true answer means that somebody on either
            // object may listen. DeliverSide asks the single components again.
            for (auto& comp : go->Components()) hooks |= comp->Hooks();
        }
        r.hearsTrigger = (hooks & kHookTrigger) != 0;
        r.hearsCollision = (hooks & kHookCollision) != 0;
    }
    return trigger ? r.hearsTrigger : r.hearsCollision;
}

void PhysicsWorld::Impl::CollectContacts() {
    entries.clear();
    points.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Asleep or static on both sides: nothing changed (DiffPairs keeps what it tracked).
        if (!o0->isActive() && !o1->isActive()) continue;
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        // One manifold is one pair of shapes (a compound makes one per child), so its first point
        // names the colliders.
        const btManifoldPoint& p0 = m->getContactPoint(0);
        ColliderRec* r0 = RecAt(o0, p0.m_index0);
        ColliderRec* r1 = RecAt(o1, p0.m_index1);
        if (!r0 || !r1 || r0 == r1) continue;
        // Pairs nobody listens to are not tracked at all. If a listener is added while the two
        // still touch, the pair counts as new and the listener gets an Enter.
        if (!Hears(*r0, trigger) && !Hears(*r1, trigger)) continue;
        // A trigger is entered only by a shape that reaches inside it; one that merely touches its
        // face (distance 0, a box resting on a box) is not in.
        auto touches = [trigger](const btManifoldPoint& cp) {
            return trigger ? cp.getDistance() < 0.0f : cp.getDistance() <= kTouchSlop;
        };
        // A manifold can hold points whose surfaces are still apart. The search stops at the first
        // one close enough; if none is, the pair does not count as touching in this step.
        int first = 0;
        while (first < np && !touches(m->getContactPoint(first))) ++first;
        if (first == np) continue;

        // The side with the lower instance id becomes a: Bullet's order (40, 12) is stored as 12
        // and 40. Without this the same pair could appear under two keys and seem to end and begin
        // again.
        const bool swap = r1->c->GetInstanceID() < r0->c->GetInstanceID();
        ColliderRec* ra = swap ? r1 : r0;
        ColliderRec* rb = swap ? r0 : r1;
        Entry e;
        e.ka = ra->c->GetInstanceID();
        e.kb = rb->c->GetInstanceID();
        e.trigger = trigger;
        e.a = ra->c;
        e.b = rb->c;
        e.c0 = static_cast<uint32_t>(points.size());
        e.cn = 0;
        e.ida = ra->c->Id();
        e.idb = rb->c->Id();
        e.bodyA = ra->bodyObject;
        e.bodyB = rb->bodyObject;
        e.relVelocity = Vector3(0, 0, 0);
        if (!trigger && (ra->hearsCollision || rb->hearsCollision)) {
            // A body not looked at before the step was resting: it had no velocity.
            auto velocity = [this](const ColliderRec* r) {
                const BodyRec* b = r->owner;
                return b && !b->kinematic && b->velocityStep == steps - 1 ? Gm(b->preVelocity) : Vector3(0, 0, 0);
            };
            // The velocities before the step are used because the solver has already changed the
            // present ones. If a stands still and b falls at 5, the result is (0, -5, 0). Sides
            // without a body and kinematic ones count as standing still.
            e.relVelocity = velocity(rb) - velocity(ra);
            for (int k = first; k < np; ++k) {
                const btManifoldPoint& cp = m->getContactPoint(k);
                if (!touches(cp)) continue;
                // Bullet's normal points from body1 towards body0; a wants it pointing at itself.
                Vector3 normal = Gm(cp.m_normalWorldOnB);
                if (swap) normal = -normal;
                // Halfway between the two surface points. When the shapes overlap, the surfaces
                // have passed each other and the distance is negative.
                points.push_back({Gm((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f), normal,
                                  cp.getDistance()});
            }
            e.cn = static_cast<uint32_t>(points.size()) - e.c0;
        }
        entries.push_back(e);
    }
}

bool PhysicsWorld::Impl::Dormant(const Collider& c) const {
    const ColliderRec* r = Rec(c);
    if (!r) return false;
    if (r->object) return r->inWorld && !r->object->isActive();
    return r->owner && r->owner->inWorld && !r->owner->body->isActive();
}

// Merges this step's contacts with the pairs of the last one, both in the same order, in a single
// pass. With 1-2 and 3-4 active and contacts for 1-2 and 5-6, the first goes on, 3-4 ends and 5-6
// is new. The result is built in order, so `active` stays sorted without another sort.
void PhysicsWorld::Impl::DiffPairs() {
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        if (x.ka != y.ka) return x.ka < y.ka;
        if (x.kb != y.kb) return x.kb < y.kb;
        return x.trigger < y.trigger;
    });
    next.clear();
    exits.clear();
    ongoing.clear();
    // A pair not seen this step has ended, unless both sides sleep or never move: their contact
    // was not looked at and still holds (and gets no Stay while nothing moves).
    auto endOrKeep = [this](const Pair& old) {
        // The collider pointers are good here, as RemoveCollider and ForgetCollider take a leaving
        // collider's pairs out of `active` first.
        if (Dormant(*old.a) && Dormant(*old.b)) {
            next.push_back(old);
        } else {
            exits.push_back(old);
        }
    };
    size_t j = 0;
    for (size_t i = 0; i < entries.size();) {
        const Entry& e = entries[i];
        size_t end = i + 1;
        // Two colliders can appear in more than one manifold. Such entries stand next to each
        // other after the sort and become one pair, whose range e0 to e1 still leads to the
        // contact points of them all.
        while (end < entries.size() && entries[end].ka == e.ka && entries[end].kb == e.kb &&
               entries[end].trigger == e.trigger) {
            ++end;
        }
        Pair p;
        p.ka = e.ka;
        p.kb = e.kb;
        p.trigger = e.trigger;
        p.entered = 0;
        p.a = e.a;
        p.b = e.b;
        p.ida = e.ida;
        p.idb = e.idb;
        p.bodyA = e.bodyA;
        p.bodyB = e.bodyB;
        p.e0 = static_cast<uint32_t>(i);
        p.e1 = static_cast<uint32_t>(end);
        p.relVelocity = e.relVelocity;
        while (j < active.size() && active[j] < p) endOrKeep(active[j++]);
        if (j < active.size() && active[j].SameKey(p)) {
            // Carries over which sides have had their Enter. A pair without a predecessor keeps 0,
            // and Deliver therefore starts it with an Enter.
            p.entered = active[j].entered;
            ++j;
        }
        p.slot = static_cast<uint32_t>(next.size());
        next.push_back(p);
        ongoing.push_back(p);
        i = end;
    }
    while (j < active.size()) endOrKeep(active[j++]);
    active.swap(next);
}

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::FindActive(const Pair& key, size_t hint) {
    // `ongoing` was made in the order of `active`: while nothing was removed, the index finds it.
    if (hint < active.size() && active[hint].SameKey(key)) return &active[hint];
    auto it = std::lower_bound(active.begin(), active.end(), key);
    return it != active.end() && it->SameKey(key) ? &*it : nullptr;
}

void PhysicsWorld::Impl::Dispatch() {
    if (exits.empty() && ongoing.empty()) return;
    dispatching = true;
    removalsWhileDispatching = 0;
    // By index over our own lists: handlers may disable colliders, which edits `active` only.
    for (size_t i = 0; i < exits.size(); ++i) {
        Pair p = exits[i];
        Deliver(Phase::Exit, p);
    }
    for (size_t i = 0; i < ongoing.size(); ++i) {
        Pair p = ongoing[i];
        // Bits 0 and 1 together make 3, so both sides have entered. The phase passed here is not
        // final: Deliver looks at the live pair and decides for each side on its own.
        Deliver(p.entered == 3 ? Phase::Stay : Phase::Enter, p,
                removalsWhileDispatching == 0 ? p.slot : SIZE_MAX);
    }
    dispatching = false;
}

void PhysicsWorld::Impl::Deliver(Phase phase, const Pair& p, size_t hint) {
    for (int side = 0; side < 2; ++side) {
        const uint8_t bit = static_cast<uint8_t>(1u << side);
        Phase ph = phase;
        if (phase == Phase::Exit) {
            // An Exit goes just to a side that has had its Enter, so a handler sees the two in
            // matching numbers even when the pair ended between the calls to a and b.
            if (!(p.entered & bit)) continue;
        } else {
            // A handler may have ended the pair (disabled a collider) since the list was made.
            Pair* live = FindActive(p, removalsWhileDispatching == 0 ? hint : SIZE_MAX);
            if (!live) return;
            if (!(live->entered & bit)) {
                ph = Phase::Enter;
                // Marked on the live pair before the handler runs. If the handler disables its
                // collider, RemoveCollider copies the pair with this bit set and sends the Exit at
                // once; side b, not yet marked, then gets neither call.
                live->entered |= bit;
            } else {
                ph = Phase::Stay;
            }
        }
        DeliverSide(ph, p, side == 0);
    }
}

void PhysicsWorld::Impl::DeliverSide(Phase phase, const Pair& p, bool sideA) {
    Collider* self = sideA ? p.a : p.b;
    Collider* other = sideA ? p.b : p.a;
    const ObjectId selfId = sideA ? p.ida : p.idb;
    const ObjectId otherId = sideA ? p.idb : p.ida;
    const ObjectId selfBody = sideA ? p.bodyA : p.bodyB;
    // The pair may hold plain pointers to colliders that a handler has destroyed, so the ids are
    // resolved before either pointer is followed.
    if (!Object::Resolve(selfId) || !Object::Resolve(otherId)) return;
    const uint32_t hook = p.trigger ? kHookTrigger : kHookCollision;
    const int removalsBefore = removalsWhileDispatching;

    GameObject* listeners[2] = {self->gameObject(), nullptr};
    if (selfBody.index != 0) listeners[1] = dynamic_cast<GameObject*>(Object::Resolve(selfBody));

    Collision collision;
    bool collisionBuilt = false;
    for (GameObject* go : listeners) {
        if (!go || go->isBeingDestroyed()) continue;
        // A copy: a handler may add or remove components.
        std::array<Ref<Component>, 8> fixed;
        std::vector<Ref<Component>> more;
        size_t count = 0;
        for (auto& comp : go->Components()) {
            if (!(comp->Hooks() & hook)) continue;
            if (count < fixed.size()) {
                fixed[count] = Ref<Component>(comp.get());
            } else {
                more.emplace_back(comp.get());
            }
            ++count;
        }
        for (size_t k = 0; k < count; ++k) {
            Component* comp = k < fixed.size() ? fixed[k].Get() : more[k - fixed.size()].Get();
            if (!comp) continue;
            // Asked again before each call, because the previous handler may have destroyed either
            // collider.
            if (!Object::Resolve(otherId) || !Object::Resolve(selfId)) return;
            // An earlier handler ended the pair: its Exit has gone out already.
            if (phase != Phase::Exit && removalsWhileDispatching != removalsBefore && !FindActive(p)) return;
            if (p.trigger) {
                switch (phase) {
                    case Phase::Enter:
                        comp->OnTriggerEnter(*other);
                        break;
                    case Phase::Stay:
                        comp->OnTriggerStay(*other);
                        break;
                    case Phase::Exit:
                        comp->OnTriggerExit(*other);
                        break;
                }
                continue;
            }
            // Built when the first listener needs it and then shared by the others on this side,
            // which spares the copying of contacts when nobody listens.
            if (!collisionBuilt) {
                collisionBuilt = true;
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                collision.gameObject = other->gameObject();
                collision.transform = other->transform();
                // The pair stores b's velocity minus a's, which is the other's minus one's own as
                // seen by a. For b the sign is turned, and likewise the normals below.
                collision.relativeVelocity = sideA ? p.relVelocity : -p.relVelocity;
                // An ended pair may stem from an earlier step, and its range e0 to e1 would then
                // point into entries that are not its own. Exits are therefore sent without
                // contacts.
                if (phase != Phase::Exit) {
                    for (uint32_t e = p.e0; e < p.e1 && e < entries.size(); ++e) {
                        const Entry& en = entries[e];
                        for (uint32_t c = en.c0; c < en.c0 + en.cn && c < points.size(); ++c) {
                            ContactPoint cp = points[c];
                            if (!sideA) cp.normal = -cp.normal;
                            collision.contacts.push_back(cp);
                        }
                    }
                }
            }
            switch (phase) {
                case Phase::Enter:
                    comp->OnCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    comp->OnCollisionStay(collision);
                    break;
                case Phase::Exit:
                    comp->OnCollisionExit(collision);
                    break;
            }
        }
    }
}

// ---- queries -------------------------------------------------------------------------------

namespace {

bool LayerIn(const Collider& c, int mask) {
    int layer = c.gameObject()->layer;
    // The mask is shifted as unsigned, since the usual masks are negative ints.
    // DefaultRaycastLayers has bit 2 cleared, so layer 2 gives 0 and layer 3 gives 1. A layer
    // outside 0 to 31 is in no mask.
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

enum class Exact { NotHandled, Hit, Miss };

/// Exact ray against a box or a sphere in `pose`, for the segment from..to (fraction 0..1).
Exact ExactRay(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
               const btVector3& to, btScalar& fraction, btVector3& normal) {
    // The ray is brought into the shape's space, where a box is aligned with the axes. The pose
    // has no scale, so fractions along the ray are the same in both spaces.
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - a;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // The ray is cut against the three pairs of faces in turn, and what remains lies between
        // enter and leave. For half extent 1, a start at x = -3 and a length of 10 along x, the
        // faces are met at 0.2 and 0.4: the hit is at 0.2, on the side at -x.
        btScalar enter = 0, leave = 1;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: the ray is either outside them for its whole length
            // or not limited by them, and dividing would give infinity.
            if (std::fabs(d[i]) < 1e-12f) {
                if (std::fabs(a[i]) > h[i]) return Exact::Miss;
                continue;
            }
            btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) {
                enter = t1;
                axis = i;
            }
            leave = std::min(leave, t2);
            if (enter > leave) return Exact::Miss;
        }
        if (axis < 0) return Exact::Miss;  // starts inside
        btVector3 n(0, 0, 0);
        // The face that was entered last points against the direction of travel on its axis.
        n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        fraction = enter;
        normal = pose.getBasis() * n;
        return Exact::Hit;
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        const btScalar qa = d.length2(), qb = 2 * a.dot(d), qc = a.length2() - r * r;
        // qc is 0 or less when the start is inside the sphere or on it, which counts as a miss
        // like in the box case.
        if (qc <= 0 || qa < 1e-12f) return Exact::Miss;
        const btScalar disc = qb * qb - 4 * qa * qc;
        if (disc < 0) return Exact::Miss;
        // The smaller root is the near side. Radius 1, start (-3, 0, 0) and a segment of (10, 0,
        // 0) give qa = 100, qb = -60 and qc = 8, so disc = 400 and t = (60 - 20) / 200 = 0.2.
        const btScalar t = (-qb - std::sqrt(disc)) / (2 * qa);
        if (t < 0 || t > 1) return Exact::Miss;
        fraction = t;
        normal = pose.getBasis() * (a + d * t).normalized();
        return Exact::Hit;
    }
    // Other shapes, such as capsules, keep the hit that Bullet computed.
    return Exact::NotHandled;
}

// Receives Bullet's candidate hits for one ray and keeps either the nearest or the whole set.
// CastRay must fill in the fields without a default before the ray is cast.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    int mask;
    float length;
    bool all;
    std::vector<RaycastHit> hits;
    RaycastHit best;
    bool found = false;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's number in m_triangleIndex; a plain shape comes
        // without this information and gets -1.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = RecAt(r.m_collisionObject, index);
        // A rejected hit returns the present fraction unchanged, so Bullet goes on looking behind
        // it. Returning the hit's own fraction would let a collider on a masked layer hide the
        // ones further away.
        if (!rec || !LayerIn(*rec->c, mask)) return m_closestHitFraction;
        // The collider the ray starts in is not hit.
        if (ShapeContains(*rec, from)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!PhysicsWorld::RefineRayHit(r.m_collisionObject, index, from, to, r.m_hitFraction, normal)) {
            return m_closestHitFraction;
        }
        RaycastHit h;
        h.collider = rec->c;
        h.point = Gm(from.lerp(to, r.m_hitFraction));
        h.normal = Gm(normal.length2() > 0 ? normal.normalized() : normal);
        h.distance = r.m_hitFraction * length;
        if (all) {
            hits.push_back(h);
            // The fraction stays at its start value, so the ray is not shortened and farther
            // colliders are still reported.
            return m_closestHitFraction;
        }
        // Compared again because RefineRayHit may have moved the hit, so a candidate Bullet
        // considered nearer need not be the nearest after that.
        if (!found || h.distance < best.distance) {
            best = h;
            found = true;
        }
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

}  // namespace

namespace {
/// Casts one ray into `cb`; false when the ray is degenerate.
bool CastRay(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction, float maxDistance,
             int layerMask, bool all, RayCollector& cb) {
    // A zero or NaN length, a non-finite vector and a distance that is not above zero all fail the
    // test below, and the caller reports no hit.
    float len = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
    // Brings in transforms and colliders changed since the last step, so a query sees the scene as
    // code left it.
    impl.Prepare();
    float dist = std::min(maxDistance, kMaxRayLength);
    // Normalised, so the length of the direction does not matter: (0, 0, 5) with a distance of 10
    // ends 10 away, not 50. An infinite distance has become kMaxRayLength by now.
    Vector3 d = direction / len;
    cb.from = Bt(origin);
    cb.to = Bt(origin + d * dist);
    cb.mask = layerMask;
    cb.length = dist;
    cb.all = all;
    impl.world.rayTest(cb.from, cb.to, cb);
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit* hit) {
    RayCollector cb;
    if (!CastRay(*impl_, origin, direction, maxDistance, layerMask, false, cb) || !cb.found) return false;
    // On a miss the caller's hit keeps its old contents; a null pointer asks just for yes or no.
    if (hit) *hit = cb.best;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask) {
    RayCollector cb;
    if (!CastRay(*impl_, origin, direction, maxDistance, layerMask, true, cb)) return {};
    // Hits at the same distance stay in the order in which Bullet reported them.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    if (!Finite(center) || !(radius > 0.0f) || !Finite(radius)) return {};
    impl_->Prepare();
    // The probe is a temporary object on the stack that is not added to the world; contactTest
    // compares it with the objects there.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    // Bullet's query callbacks default to filter group 1, the same bit as kDynamic, and the five
    // masks in MaskOf contain that bit. Taking kDynamic out of a mask would hide those objects
    // from this query and from the rays.
    struct Collector final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        int mask;
        std::vector<Collider*> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points where the surfaces are close but still apart; those are
            // not overlaps.
            if (cp.getDistance() > 0.0f) return 0;
            // Bullet may pass the probe on either side, and the index that matters is the one of
            // the other object.
            bool probeFirst = w0->getCollisionObject() == probe;
            ColliderRec* rec = probeFirst ? RecAt(w1->getCollisionObject(), index1)
                                          : RecAt(w0->getCollisionObject(), index0);
            if (rec && LayerIn(*rec->c, mask)) found.push_back(rec->c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    impl_->world.contactTest(&probe, cb);
    // A collider is found once per contact point. Sorting by instance id puts the repeats side by
    // side for unique, as A, B, A becomes A, B, and gives the result an order that does not depend
    // on Bullet.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

// ---- Bullet access -------------------------------------------------------------------------

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() {
    return impl_->world;
}

btRigidBody* PhysicsWorld::BulletBody(Rigidbody& rb) {
    BodyRec* b = Impl::Rec(rb);
    if (!b) return nullptr;
    // Brings pending changes in first, so that the caller gets a body with its current shape and
    // mass.
    if (b->dirty || impl_->allOwnersDirty || impl_->someNeedOwner) impl_->Prepare();
    b = Impl::Rec(rb);
    return b ? b->body.get() : nullptr;
}

// Returns the body as it stands, without preparing anything, so changes waiting in the queue are
// not in it yet.
btRigidBody* PhysicsWorld::NativeBody(const Rigidbody& rb) {
    BodyRec* b = Impl::Rec(rb);
    return b ? b->body.get() : nullptr;
}

// The answer dates from the last ResolveOwners; a re-parenting since then shows after the next
// step, query or SyncTransforms.
Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) {
    ColliderRec* r = Impl::Rec(c);
    return r && r->owner ? r->owner->rb : nullptr;
}

void PhysicsWorld::AddBodyAction(Rigidbody& rb, btActionInterface* action, std::function<void()> onBodyGone) {
    BodyRec* b = Impl::Rec(rb);
    // Without a registered body or an action nothing is stored, and the callback is dropped
    // without being called.
    if (!b || !action) return;
    b->actions.push_back({action, std::move(onBodyGone)});
    impl_->world.addAction(action);
}

void PhysicsWorld::RemoveBodyAction(btActionInterface* action) {
    for (auto& b : impl_->bodies) {
        auto& list = b->actions;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const BodyRec::Action& a) { return a.action == action; });
        if (it == list.end()) continue;
        // The entry goes together with its callback, which is not called: the owner removes the
        // action itself here and needs no notice.
        list.erase(it);
        impl_->world.removeAction(action);
        return;
    }
}

void PhysicsWorld::SetFrictionOverride(Rigidbody& rb, float friction) {
    BodyRec* b = Impl::Rec(rb);
    if (!b || b->frictionOverride == friction) return;
    b->frictionOverride = friction;
    // A negative value lifts the override, and the friction falls back to the first solid
    // collider's or to 0.6, just as in BuildBody. The value is stored as well, so that later
    // rebuilds keep it.
    float f = friction >= 0.0f ? friction : (b->solids.empty() ? 0.6f : b->solids[0]->c->friction);
    b->body->setFriction(f);
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kKindBody) return static_cast<BodyRec*>(object->getUserPointer())->rb;
    // An object of a collider's own leads to a body when it is a trigger that belongs to one; a
    // static collider has no owner and gives null.
    if (object->getUserIndex() == kKindCollider) {
        auto* r = static_cast<ColliderRec*>(object->getUserPointer());
        return r->owner ? r->owner->rb : nullptr;
    }
    return nullptr;
}

bool PhysicsWorld::IsSolid(const btCollisionObject* object) {
    return object && object->hasContactResponse();
}

// Returns false when the exact test finds that the ray misses the shape, and true when the hit
// stands. The fraction and the normal are changed only on an exact hit; otherwise Bullet's values
// remain.
bool PhysicsWorld::RefineRayHit(const btCollisionObject* object, int childIndex, const btVector3& from,
                                const btVector3& to, float& fraction, btVector3& normal) {
    const btCollisionShape* shape = object->getCollisionShape();
    btTransform pose = object->getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // Without a usable child number the exact shape is unknown, so Bullet's hit is accepted as
        // it is.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return true;
        pose = pose * compound->getChildTransform(childIndex);
        shape = compound->getChildShape(childIndex);
    }
    btScalar f = fraction;
    btVector3 n = normal;
    switch (ExactRay(shape, pose, from, to, f, n)) {
        case Exact::NotHandled:
            return true;
        case Exact::Miss:
            return false;
        case Exact::Hit:
            break;
    }
    fraction = f;
    normal = n;
    return true;
}

}  // namespace platform
