#pragma once
// Clips the drawing and the pointer hits of everything below it to its own rectangle (a scrolling
// row inside a viewport). Masks nest: a branch is clipped to where they all overlap. A nested
// canvas that sorts on its own starts unclipped.
#include "platform/core/Component.h"

namespace platform {

class RectMask2D final : public Behaviour {
public:
    static void Reflect(TypeBuilder<RectMask2D>&) {}
};

}  // namespace platform
