#pragma once
// A panel that slides in from off screen whenever it is enabled and eases to where the scene put
// it; CloseWindow sends a bottom or top panel up and out of view.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {
class RectTransform;
}

namespace railsite {

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UI_SlideIn final : public platform::Behaviour {
public:
    SlideType slideType = SlideType::FromBottom;
    /// Its own rectangle.
    platform::Ref<platform::RectTransform> rectObject;
    /// The resting position, reference pixels.
    platform::Vector2 anchoredPosition{0.0f, 0.0f};
    /// Where the panel is now on its way.
    platform::Vector2 startingPosition{0.0f, 0.0f};
    /// Smooth-step factor per frame: 0.25 covers 15.625 % of the remaining way each frame.
    float smooth = 0.25f;
    platform::Vector2 tempPosition{0.0f, 0.0f};

    static void Reflect(platform::TypeBuilder<UI_SlideIn>& b);
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OpenWindow();
    void CloseWindow();

private:
    bool Horizontal() const { return slideType == SlideType::FromLeft || slideType == SlideType::FromRight; }
    void Place();
};

}  // namespace railsite
