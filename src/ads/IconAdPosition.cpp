#include "ads/IconAdPosition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace railsite {

void IconAdPosition::Start() {
    // A UI object's rectangle follows its Transform, so the icon moves with the local position.
    if (platform::GameObject* marker = platform::GameObject::Find("IconAdPosition"))
        transform()->SetLocalPosition(marker->transform()->localPosition());
}

}  // namespace railsite
