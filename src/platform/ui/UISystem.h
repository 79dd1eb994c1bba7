#pragma once
// The UI's engine system: after input each frame it turns replay and bot requests ("click this
// UI object", "hold the pointer on it") into pointer input, then runs the pointer over the UI:
// raycast, press, drag, release and click dispatch, hover and press states, and the event system's
// selected object. A touch counts as mouse button 0. It also adds the interface's draw items to
// every frame the renderer builds.
#include <string>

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

    /// The object holding the current press, or null.
    GameObject* pressedObject() const { return pressObject_.Get(); }

private:
    void ResolveRequests(InputState& input);
    /// Finds the UI object at `path` and the screen point `offset` reference pixels from its centre.
    /// Reports (once when `report`) a path that does not resolve or whose point something else covers.
    bool ResolvePath(const std::string& path, const char* kind, const Vector2& offset, bool report,
                     Vector2& point);
    void RunPointer(InputState& input);
    void SetHovered(Selectable* selectable);
    void EndPress();

    // Requests.
    bool releasePending_ = false;  // a requested click goes up on the next frame
    Vector2 clickPoint_{0, 0};
    std::string queuedClick_;  // a click requested while the previous one was going up
    bool holding_ = false;
    Vector2 holdPoint_{0, 0};
    std::string reportedHold_;  // a hold path already reported as broken

    // The pointer.
    bool pressing_ = false;
    Ref<GameObject> pressObject_, clickObject_, dragObject_;
    Ref<Selectable> pressedSelectable_, hoveredSelectable_;
    Vector2 pressPosition_{0, 0};
    Vector2 lastPosition_{0, 0};
};

}  // namespace platform
