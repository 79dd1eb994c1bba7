#pragma once
// The product screen's back button: back to the scene stored under "ProductBackScene".
#include "platform/core/Component.h"

namespace railsite {

class ProductSceneHandler final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<ProductSceneHandler>& b);
    void StoreBackPressed();
};

}  // namespace railsite
