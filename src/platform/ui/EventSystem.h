#pragma once
// Pointer events for the UI: which UI object is selected, a raycast of all UI under a screen point
// (top-most raycast target first), and press, release, click and drag dispatch. Several pointers
// can be down at once (the mouse, every finger, the keys bound to on-screen controls).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class GameObject;

struct PointerEventData {
    /// Screen pixels, origin bottom-left.
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 delta{0, 0};
    int button = 0;
    /// Which pointer this is: the mouse, one finger or a bound key each have their own, so controls
    /// held by one finger ignore the others.
    int pointerId = 0;
    Ref<GameObject> pointerPress;  // object that received the press
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    int depth = 0;  // larger is nearer the viewer
};

class EventSystem final : public Behaviour {
public:
    /// The scene's event system (the last enabled one), or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    /// Every raycast-target UI object under `data.position`, top-most first. Objects under a
    /// CanvasGroup that does not block raycasts, inactive ones and disabled graphics are skipped.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    /// True when a raycast-target UI object lies under the pointer.
    bool IsPointerOverGameObject() const;

    static void Reflect(TypeBuilder<EventSystem>& b);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    Ref<GameObject> selected_;
};

}  // namespace platform
