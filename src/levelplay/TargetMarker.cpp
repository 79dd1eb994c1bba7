// Sections: finding the target | the marker | the edge badge.
#include "levelplay/TargetMarker.h"

#include <cmath>
#include <functional>

#include "cameras/DragMouseConfig.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/TaskProgress.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGraph.h"
#include "worksite/CollectRail.h"
#include "worksite/GroundActivator.h"

namespace railsite {

using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

// ---- finding the target ----------------------------------------------------------------------

float GroundDistance(const GameObject& a, const Vector3& from) {
    // Height is dropped, so an offset of (3, 10, 4) counts as 5 rather than about 11.2: a target
    // high on a slope is not passed over for a lower one that is farther away on the ground.
    Vector3 d = a.transform()->position() - from;
    d.y = 0.0f;
    return glm::length(d);
}

/// The active direct child of `parent` nearest to `from` that `wanted` accepts.
GameObject* NearestChild(const GameObject* parent, const Vector3& from, const std::function<bool(GameObject&)>& wanted) {
    // `best` doubles as the "nothing found yet" flag, so the starting 0 in `bestDistance` is never
    // compared. The strict `<` below lets the earlier child win a tie.
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    // A null parent ends the loop before its first pass, which lets callers hand over an unset
    // level or container and simply get null back.
    for (int i = 0; parent && i < parent->transform()->childCount(); ++i) {
        GameObject* child = parent->transform()->GetChild(i)->gameObject();
        if (!child->activeInHierarchy() || !wanted(*child)) continue;
        const float d = GroundDistance(*child, from);
        if (!best || d < bestDistance) best = child, bestDistance = d;
    }
    return best;
}

GameObject* NearestTagged(const GameObject* parent, const char* tag, const Vector3& from) {
    return NearestChild(parent, from, [tag](GameObject& g) { return g.CompareTag(tag); });
}

/// The ground spot of the level nearest to `from` that `open` accepts.
GameObject* NearestSpot(const GameObject* level, const Vector3& from, const std::function<bool(GroundActivator&)>& open) {
    // Capturing `open` by reference is fine because the lambda is only called during this search.
    // Children without a GroundActivator of their own are skipped, so `open` never has to check
    // for one.
    return NearestChild(level, from, [&](GameObject& g) {
        GroundActivator* spot = g.GetComponent<GroundActivator>();
        return spot && open(*spot);
    });
}

// An unset reference reads as the world origin; a search that starts from it still finds a target,
// only measured from there.
Vector3 PositionOf(const platform::Ref<GameObject>& object) {
    return object ? object->transform()->position() : Vector3(0.0f);
}

GameObject* MachineAt(const GameplayScreensHandler& c, int index) {
    // Only the upper bound is checked, so `index` must not be negative. A short vehicle list or an
    // empty slot gives null.
    return index < static_cast<int>(c.Vehicles.size()) ? c.Vehicles[index].Get() : nullptr;
}

Vector3 MachinePosition(const GameplayScreensHandler& c, int index) {
    GameObject* m = MachineAt(c, index);
    return m ? m->transform()->position() : Vector3(0.0f);
}

// Any active child will do: a marker leaves the search by being deactivated. Distance is taken
// from machine 2.
GameObject* NextRoughMarker(const GameplayScreensHandler& c) {
    return NearestChild(c.RoughAreaObj.Get(), MachinePosition(c, 2), [](GameObject&) { return true; });
}

/// The world box around everything that collides (or triggers) in the target.
platform::Bounds BoundsOf(const GameObject& target) {
    // The fallback for a target without enabled colliders: a box one unit wide around its
    // position. The first enabled collider replaces this box instead of growing it, hence the
    // `first` flag.
    platform::Bounds b;
    b.center = target.transform()->position();
    b.extents = Vector3(0.5f);
    bool first = true;
    for (platform::Collider* c : target.GetComponentsInChildren<platform::Collider>()) {
        if (!c->enabled()) continue;
        const platform::Bounds cb = c->bounds();
        if (first) {
            b = cb;
            first = false;
        } else {
            // Both corners are taken before `b` is written, since its min and max follow from its
            // centre and extents. Along one axis, 0..2 joined with 1..5 gives lo 0 and hi 5, so
            // centre 2.5 and extent 2.5.
            const Vector3 lo = glm::min(b.min(), cb.min()), hi = glm::max(b.max(), cb.max());
            b.center = (lo + hi) * 0.5f;
            b.extents = (hi - lo) * 0.5f;
        }
    }
    return b;
}

}  // namespace

// An index outside the list and an unset entry both give null, so `finishes` may be shorter than
// the list of levels.
GameObject* TargetMarker::Finish(int level) const {
    return level >= 0 && level < static_cast<int>(finishes.size()) ? finishes[level].Get() : nullptr;
}

// Picks by level first, then by task, and works everything out afresh from the game state on each
// call; nothing is remembered between calls. A task without a case breaks out of the switch to the
// final null, which hides the marker.
GameObject* TargetMarker::CurrentTarget() const {
    const GameplayScreensHandler* c = TaskProgress::Controller();
    if (!c || TaskProgress::ScreenShown(*c)) return nullptr;
    GameObject* level = TaskProgress::LevelRoot(*c);
    const int task = c->task;
    switch (c->LevelCheck) {
        case 0:
            if (task == 0) return NearestTagged(level, "MediumRock", MachinePosition(*c, 0));
            if (task == 1) {
                const Vector3 worker = PositionOf(c->Character);
                if (TaskProgress::WorkerCarries(*c))
                    return NearestChild(c->BigRocksParent.Get(), worker, [](GameObject& g) {
                        // Exactly one child marks a big rock as free. A rock with any other number
                        // is passed over, so changing the children of the big rocks changes what
                        // is pointed at here.
                        return g.CompareTag("BigRock") && g.transform()->childCount() == 1;
                    });
                return NearestTagged(c->BombParent.Get(), "Bomb", worker);
            }
            if (task == 2) return c->ExplosionCollider.Get();
            break;
        case 1:
            if (task == 0) return NearestTagged(level, "MediumRock", MachinePosition(*c, 4));
            if (task == 1) return NextRoughMarker(*c);
            break;
        case 2:
            if (task == 0) return TaskProgress::BucketFull(*c) ? dumperBed.Get() : gravelHeap.Get();
            if (task == 1) {
                const DragMouseConfig* dumper = TaskProgress::Config(*c, 5);
                GameObject* spot = nullptr;
                // Six ground passes end the search for spots. Without a configuration the count is
                // unknown, so spots are still searched, and the finish is shown once none is left.
                if (!dumper || dumper->groundCount < 6) {
                    // A spot shows its gravel once the bed has tipped over it.
                    spot = NearestSpot(level, MachinePosition(*c, 5), [](GroundActivator& s) {
                        // The patch list tells the dumper's spots from other ground activators,
                        // and a mesh that is still disabled marks a spot as waiting for its load.
                        const auto* mesh = s.GetComponent<platform::MeshRenderer>();
                        return !s.dumperGravelPatches.empty() && mesh && !mesh->enabled();
                    });
                }
                return spot ? spot : Finish(2);
            }
            if (task == 2) return NextRoughMarker(*c);
            break;
        case 3:
            if (task == 0) {
                // A held rail turns the marker to where it must go; with an empty hook the nearest
                // loose rail is next, measured from the hook and not from the machine.
                if (TaskProgress::HookHolds(*c, false)) return c->AreaRailTwo.Get();
                return NearestTagged(level, "Rail", PositionOf(c->ExcavatorHook));
            }
            if (task == 1) return c->AreaRailsOne.Get();
            break;
        case 4:
        case 5: {
            if (task != 0) break;
            // Levels 4 and 5 run the same steps and differ only in the piece handled: rails on 4,
            // rail patches on 5.
            const bool patches = c->LevelCheck == 5;
            const CollectRail* hook = TaskProgress::Hook(*c);
            // This comes before the check for a held load, so after the sixth piece the finish is
            // shown whatever hangs on the hook. Without a hook the count is skipped and the search
            // goes on.
            if (hook && (patches ? hook->railPatchCount : hook->railCount) >= 6) return Finish(c->LevelCheck);
            const Vector3 at = PositionOf(c->ExcavatorHook);
            if (TaskProgress::HookHolds(*c, patches))
                return NearestSpot(level, at, [patches](GroundActivator& s) {
                    // A spot is open while it has a piece of the wanted kind and that piece is
                    // still switched off.
                    const GameObject* piece = (patches ? s.railPatch : s.railTrack).Get();
                    return piece && !piece->activeSelf();
                });
            return NearestTagged(level, patches ? "RailPatch" : "Rail", at);
        }
        default:
            break;
    }
    return nullptr;
}

// ---- the marker ----------------------------------------------------------------------------------

void TargetMarker::Reflect(platform::TypeBuilder<TargetMarker>& b) {
    // `camera_` is left out because it is only a cache that PlaceEdgeArrow refills at run time.
    b.Field("marker", &TargetMarker::marker)
        .Field("ring", &TargetMarker::ring)
        .Field("pointer", &TargetMarker::pointer)
        .Field("edgeArrow", &TargetMarker::edgeArrow)
        .Field("edgeGlyph", &TargetMarker::edgeGlyph)
        .Field("gravelHeap", &TargetMarker::gravelHeap)
        .Field("dumperBed", &TargetMarker::dumperBed)
        .Field("finishes", &TargetMarker::finishes)
        .Field("edgeInset", &TargetMarker::edgeInset);
}

void TargetMarker::LateUpdate() {
    GameObject* target = CurrentTarget();
    GameObject* world = marker.Get();
    if (world && world->activeSelf() != (target != nullptr)) world->SetActive(target != nullptr);
    // The badge has to be hidden here: PlaceEdgeArrow, which otherwise switches it, is not reached
    // without a target.
    if (!target) {
        if (GameObject* arrow = edgeArrow.Get(); arrow && arrow->activeSelf()) arrow->SetActive(false);
        return;
    }
    const platform::Bounds b = BoundsOf(*target);
    const float t = platform::Time::unscaledTime;
    const float top = b.max().y;
    // The marker lies just above the target's underside but never below 0.04: an underside at -0.5
    // gives 0.04, one at 1.2 gives 1.24.
    if (world) world->transform()->SetPosition(Vector3(b.center.x, std::max(b.min().y, 0.0f) + 0.04f, b.center.z));
    if (Transform* r = ring.Get()) {
        // Round the target with a little room to spare, breathing so the eye finds it.
        const float diameter = 2.0f * std::max(b.extents.x, b.extents.z) + 0.9f;
        // The pulse swings between 0.93 and 1.07. Extents of 1.5 by 1.0 give a diameter of 3.9, so
        // the ring breathes between about 3.63 and 4.17.
        const float pulse = 1.0f + 0.07f * std::sin(t * 4.0f);
        r->SetLocalScale(Vector3(diameter * pulse, 0.4f, diameter * pulse));
    }
    if (Transform* p = pointer.Get()) {
        // The arrow bobs between 0.9 and 1.5 above the top of the box and turns once every four
        // seconds.
        p->SetPosition(Vector3(b.center.x, top + 1.2f + 0.3f * std::sin(t * 3.0f), b.center.z));
        p->SetRotation(platform::Quat::Euler(0.0f, std::fmod(t * 90.0f, 360.0f), 0.0f));
    }
    PlaceEdgeArrow(Vector3(b.center.x, top, b.center.z));
}

// ---- the edge badge ------------------------------------------------------------------------------

void TargetMarker::PlaceEdgeArrow(const Vector3& aim) {
    GameObject* arrow = edgeArrow.Get();
    // Finding the main camera walks the scene; the one found stays until it stops being it.
    platform::Camera* camera = camera_.Get();
    // The tag and the enabled state are tested on each call, so a cached camera that has been
    // switched off or has lost the tag is looked up again.
    if (!camera || !camera->isActiveAndEnabled() || !camera->CompareTag("MainCamera")) {
        camera = platform::Camera::main();
        camera_ = camera;
    }
    if (!arrow || !camera) return;
    auto* rect = arrow->GetComponent<platform::RectTransform>();
    platform::UIFrame frame;
    platform::UIGraph::FrameOf(*arrow, frame);
    // Converts reference pixels to screen pixels; an inset of 70 at scale 1.5 is 105 on screen.
    // Without a usable scale, 1 avoids the division by zero further down.
    const float scale = frame.canvasScale > 0.0f ? frame.canvasScale : 1.0f;
    const float w = static_cast<float>(platform::Screen::width), h = static_cast<float>(platform::Screen::height);
    const float inset = edgeInset * scale;
    const Vector3 s = camera->WorldToScreenPoint(aim);
    // The view is shrunk by the same inset the badge sits on, so the badge disappears as the
    // target crosses the line the badge slides along.
    const bool inView = s.z > 0.0f && s.x >= inset && s.x <= w - inset && s.y >= inset && s.y <= h - inset;
    if (arrow->activeSelf() == inView) arrow->SetActive(!inView);
    if (inView || !rect) return;

    const Vector2 centre(w * 0.5f, h * 0.5f);
    Vector2 d(s.x - centre.x, s.y - centre.y);
    // Behind the camera the projection mirrors: the target lies the other way.
    if (s.z <= 0.0f) d = -d;
    // A target straight behind the camera can project onto the centre and leave no direction; the
    // badge then points down. This also ensures that one of the two divisions below has a usable
    // component.
    if (glm::length(d) < 1e-3f) d = Vector2(0.0f, -1.0f);
    // Each factor stretches `d` to the inset border on its axis, and the smaller one is the border
    // met first. On 1920 by 1080 with inset 70, d = (1780, -235) gives kx 0.5 and ky 2, so the
    // badge lands at (1850, 422.5).
    const float kx = std::abs(d.x) > 1e-4f ? (centre.x - inset) / std::abs(d.x) : 1e9f;
    const float ky = std::abs(d.y) > 1e-4f ? (centre.y - inset) / std::abs(d.y) : 1e9f;
    const Vector2 at = centre + d * std::min(kx, ky);
    rect->anchoredPosition = at / scale;

    // Eight arrows, counter-clockwise from east.
    static const char* kGlyphs[8] = {"\u2192", "\u2197", "\u2191", "\u2196", "\u2190", "\u2199", "\u2193", "\u2198"};
    const float angle = std::atan2(d.y, d.x);
    // Rounding gives -4 to 4, and adding 8 keeps the index from going negative. An angle of -135
    // degrees gives -3, then 5, the south-west arrow; both 4 and -4 end at 4, west.
    const int sector = (static_cast<int>(std::lround(angle / (platform::Mathf::PI / 4.0f))) + 8) % 8;
    if (platform::Text* glyph = edgeGlyph.Get()) glyph->text = kGlyphs[sector];
}

}  // namespace railsite
