#pragma once
// Something the UI draws: a colour, and whether pointer raycasts can hit it.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Pointer raycasts stop at this graphic.
    bool raycastTarget = true;
    static void Reflect(TypeBuilder<Graphic>& b);
};

}  // namespace platform
