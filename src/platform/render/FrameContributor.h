#pragma once
// Layers above rendering add their own draw items to the frames RenderSystem builds: an engine
// system that also implements this is asked once per built frame, in system order. The UI layer
// draws the interface this way, so that rendering never needs to know about widgets.
#include "platform/render/RenderFrame.h"

namespace platform {

class FrameContributor {
public:
    virtual ~FrameContributor() = default;
    /// Appends to `frame` (its lists were cleared for this frame). `textures` gives sprite
    /// textures; it may be empty (no render context: images draw in plain colour).
    virtual void ContributeTo(RenderFrame& frame, const SpriteTextureLookup& textures) = 0;
};

}  // namespace platform
