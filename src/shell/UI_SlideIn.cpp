/*
 * Slides a panel along one axis with two positions: anchoredPosition is the target, and
 * startingPosition is the running position that Place copies to the rectangle. Awake loads both
 * from the scene, OpenWindow moves the running one off screen, and Update eases it back. Awake
 * must come before OnEnable, because OpenWindow works out its offset from the loaded position.
 */
#include "shell/UI_SlideIn.h"

#include "platform/core/Application.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"

namespace railsite {

using platform::Screen;
using platform::Mathf::SmoothStep;

void UI_SlideIn::Reflect(platform::TypeBuilder<UI_SlideIn>& b) {
    b.Enum("slideType", &UI_SlideIn::slideType, {"FromBottom", "FromTop", "FromLeft", "FromRight"})
        .Field("rectObject", &UI_SlideIn::rectObject)
        .Field("anchoredPosition", &UI_SlideIn::anchoredPosition)
        .Field("startingPosition", &UI_SlideIn::startingPosition)
        .Field("smooth", &UI_SlideIn::smooth)
        .Field("tempPosition", &UI_SlideIn::tempPosition);
    b.Method("OpenWindow", &UI_SlideIn::OpenWindow);
    b.Method("CloseWindow", &UI_SlideIn::CloseWindow);
}

void UI_SlideIn::Awake() {
    rectObject = GetComponent<platform::RectTransform>();
    if (platform::RectTransform* r = rectObject.Get())
        startingPosition = anchoredPosition = r->anchoredPosition;
}

void UI_SlideIn::OnEnable() {
    OpenWindow();
}

void UI_SlideIn::Place() {
    if (platform::RectTransform* r = rectObject.Get()) r->anchoredPosition = startingPosition;
}

void UI_SlideIn::OpenWindow() {
    const float width = static_cast<float>(Screen::width), height = static_cast<float>(Screen::height);
    // For a height of 1080 and a resting y of 100, FromBottom starts at -1180 and FromTop at 1180.
    // The other axis keeps its value.
    switch (slideType) {
        case SlideType::FromBottom:
            startingPosition.y = -height - startingPosition.y;
            break;
        case SlideType::FromTop:
            startingPosition.y = height + startingPosition.y;
            break;
        case SlideType::FromLeft:
            startingPosition.x = -width - startingPosition.x;
            break;
        case SlideType::FromRight:
            startingPosition.x = width + startingPosition.x;
            break;
    }
    Place();
}

void UI_SlideIn::Update() {
    // With the default smooth, a panel at -1180 bound for 100 covers 200 of the 1280 units in its
    // first frame and reaches -980.
    if (Horizontal())
        startingPosition.x = SmoothStep(startingPosition.x, anchoredPosition.x, smooth);
    else
        startingPosition.y = SmoothStep(startingPosition.y, anchoredPosition.y, smooth);
    Place();
}

void UI_SlideIn::CloseWindow() {
    // Only the target moves, to 1350 for a height of 1080; the panel itself travels there in the
    // following Updates.
    anchoredPosition.y = 1.25f * static_cast<float>(Screen::height);
}

}  // namespace railsite
