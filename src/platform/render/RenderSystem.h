#pragma once
// Step 6 of the frame: turns the scene's cameras, lights, sky, mesh renderers, particle effects and
// debug lines, then what the FrameContributor systems add (the UI), into a RenderFrame and draws
// it through the RenderContext (into the window, or into the invisible surface of an off-screen
// run).
#include "platform/core/Engine.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class RenderContext;

class RenderSystem final : public EngineSystem {
public:
    /// F3 toggles the debug overlay (lines from Debug::DrawLine).
    void AfterInput() override;
    void Render() override;
    /// After the game's systems, before the preference store's flush.
    int Order() const override { return 500; }

    /// The frame as the scene stands now (the renderer takes the aspect from its target). `context`
    /// gives sprite textures (null: images draw in plain colour).
    static void BuildFrame(RenderFrame& frame, RenderContext* context);

    /// Debug lines are drawn only while the overlay is on; off by default.
    static bool DebugOverlay();
    static void SetDebugOverlay(bool on);

private:
    RenderFrame frame_;  // kept between frames so its lists keep their memory
};

}  // namespace platform
