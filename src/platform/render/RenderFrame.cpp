/*
 * Turns a CameraView into matrices and converts between world points and pixels. Both conversions
 * use the same view and projection matrices, so they undo each other. Out-of-range lenses, clip
 * distances and sizes are replaced on the way, which keeps the matrices finite and invertible.
 */
#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

namespace {
float NearClip(const CameraView& c) {
    return std::max(c.nearClip, 0.001f);
}
float FarClip(const CameraView& c) {
    // Staying beyond the near plane avoids a zero depth range, which the projections divide by.
    return std::max(c.farClip, NearClip(c) + 0.01f);
}
}  // namespace

Quaternion CameraView::Orientation() const {
    return glm::length(rotation) > 1e-6f ? glm::normalize(rotation) : Quaternion(1, 0, 0, 0);
}

Matrix4 CameraView::ViewMatrix() const {
    const Quaternion q = Orientation();
    return glm::lookAtLH(position, position + q * Vector3(0, 0, 1), q * Vector3(0, 1, 0));
}

Matrix4 CameraView::ProjectionMatrix(float aspect) const {
    // Written as a negation so that NaN is caught too.
    if (!(aspect > 0.0f)) aspect = 1.0f;
    if (orthographic) {
        const float h = std::max(orthographicSize, 0.001f);
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, NearClip(*this), FarClip(*this));
    }
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect, NearClip(*this), FarClip(*this));
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world, int width, int height) const {
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    const glm::vec4 viewPoint = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * viewPoint;
    // In perspective w is the view depth, so a point level with the camera would divide by zero.
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    return {(clip.x / w * 0.5f + 0.5f) * width, (clip.y / w * 0.5f + 0.5f) * height, viewPoint.z};
}

void CameraView::ScreenPointToRay(const Vector2& pixel, int width, int height, Vector3& origin,
                                  Vector3& direction) const {
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    const Matrix4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    const Vector2 ndc(width > 0 ? pixel.x / width * 2.0f - 1.0f : 0.0f,
                      height > 0 ? pixel.y / height * 2.0f - 1.0f : 0.0f);
    // Depth -1 is the near plane and 1 the far one, matching the _NO projections. On a 1920 wide
    // target pixel.x = 960 gives ndc.x = 0.
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    origin = Vector3(nearPoint) / nearPoint.w;
    direction = glm::normalize(Vector3(farPoint) / farPoint.w - origin);
}

}  // namespace platform
