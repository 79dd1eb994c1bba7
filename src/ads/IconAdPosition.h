#pragma once
// On the icon ad object: a scene that wants the icon somewhere else marks the place with an object
// named "IconAdPosition", whose local position the icon takes when it starts.
#include "platform/core/Component.h"

namespace railsite {

class IconAdPosition final : public platform::Behaviour {
public:
    void Start() override;
};

}  // namespace railsite
