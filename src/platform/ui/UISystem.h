#pragma once
// The UI's engine system: after input each frame it turns replay and bot requests ("click this
// UI object", "hold the pointer on it") into pointer input, then runs every pointer over the UI:
// the mouse, each finger and each key bound to an on-screen control (ControlBinding) is a pointer
// of its own with its own press, drag, release and click. Hover follows the mouse. It also adds the
// interface's draw items to every frame the renderer builds.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/render/FrameContributor.h"
#include "platform/ui/EventSystem.h"

namespace platform {

class InputState;
class Selectable;

class UISystem final : public EngineSystem, public FrameContributor {
public:
    void AfterInput() override;
    void SceneUnloading() override;
    /// The active canvases' draw items, in painter's order, on top of the scene.
    void ContributeTo(RenderFrame& frame, const SpriteTextureLookup& textures) override;
    /// Before the other systems, so that everything after sees the pointer a request produced.
    int Order() const override { return -100; }

    /// The object holding the mouse's press, or null.
    GameObject* pressedObject() const;
    /// True when a press at `point` (screen pixels) reaches `target`: the top-most raycast target
    /// there is `target` or inside it, or hands the press to the same handler. Otherwise `cover`
    /// (when given) is what is on top, or null when nothing is.
    static bool PointReaches(GameObject& target, const Vector2& point, GameObject** cover = nullptr);

    /// Where a pointer comes from.
    enum class Source { Mouse, Finger, Binding };

private:
    struct Pointer {
        int id = 0;  // PointerEventData::pointerId
        bool held = false;
        Ref<GameObject> pressObject, clickObject, dragObject;
        Ref<Selectable> pressedSelectable;
        Vector2 pressPosition{0, 0};
        Vector2 lastPosition{0, 0};
    };
    using PointerKey = std::pair<Source, int64_t>;

    void ResolveRequests(InputState& input);
    /// Finds the UI object at `path` and the screen point `offset` reference pixels from its centre.
    /// Reports (once when `report`) a path that does not resolve or whose point something else covers.
    bool ResolvePath(const std::string& path, const char* kind, const Vector2& offset, bool report,
                     Vector2& point);
    /// One pointer this frame: pressed when `held` starts, dragged while it lasts, released (and
    /// clicked when over what took the press) when it ends. `knownTop`: what is under it, when the
    /// caller has already looked.
    void RunPointer(Pointer& pointer, const Vector2& position, bool held, bool selects, GameObject** knownTop);
    void SetHovered(Selectable* selectable);
    void EndPress(Pointer& pointer);

    // Requests.
    bool releasePending_ = false;  // a requested click goes up on the next frame
    Vector2 clickPoint_{0, 0};
    std::string queuedClick_;  // a click requested while the previous one was going up
    bool holding_ = false;
    Vector2 holdPoint_{0, 0};
    std::string reportedHold_;  // a hold path already reported as broken

    // The pointers.
    std::map<PointerKey, Pointer> pointers_;
    int nextPointerId_ = 1;
    Ref<Selectable> hoveredSelectable_;
};

}  // namespace platform
