// Sections: scene walk | frame building | the system.
#include "platform/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/InputState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameContributor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderContext.h"

namespace platform {

namespace {

bool& OverlayFlag() {
    static bool on = false;
    return on;
}

// ---- scene walk ----------------------------------------------------------------------------

struct SceneParts {
    Camera* mainCamera = nullptr;
    Camera* anyCamera = nullptr;
    Light* light = nullptr;
    Sky* sky = nullptr;
};

Matrix4 MeshMatrix(const MeshRenderer& mesh, const Transform& transform) {
    Matrix4 local = glm::translate(Matrix4(1.0f), mesh.offset);
    if (mesh.rotation != Vector3(0.0f)) local *= glm::mat4_cast(Quat::Euler(mesh.rotation));
    local = glm::scale(local, mesh.size);
    return transform.localToWorldMatrix() * local;
}

// Effects keep simulating at every quality level; only what is drawn thins out, so switching
// back shows the effect as it would have been.
void AppendParticlesAtQuality(const ParticleEffect& effect, std::vector<Particle>& out) {
    const float share = QualitySettings::Current().particleShare;
    if (share <= 0.0f) return;
    const size_t first = out.size();
    effect.AppendParticles(out);
    if (share >= 1.0f) return;
    // Keep an even spread of the effect's particles: every k-th of them.
    const size_t step = static_cast<size_t>(std::lround(1.0f / share));
    size_t kept = first;
    for (size_t i = first; i < out.size(); i += step) out[kept++] = out[i];
    out.resize(kept);
}

// What the walk takes from a component, by its class. The walk meets thousands of components a
// frame, most of them none of these, and a failing dynamic_cast searches the class's bases (and
// compares their names): each class is sorted once, with the same casts in the same order, and
// remembered by its type_info, of which there is one per class.
enum class FramePart : uint8_t { None, Mesh, Particles, Camera, Light, Sky };

FramePart PartOf(Component& component) {
    thread_local std::unordered_map<const std::type_info*, FramePart> known;
    const std::type_info* type = &typeid(component);
    auto it = known.find(type);
    if (it != known.end()) return it->second;
    const FramePart part = dynamic_cast<MeshRenderer*>(&component)    ? FramePart::Mesh
                           : dynamic_cast<ParticleEffect*>(&component) ? FramePart::Particles
                           : dynamic_cast<Camera*>(&component)         ? FramePart::Camera
                           : dynamic_cast<Light*>(&component)          ? FramePart::Light
                           : dynamic_cast<Sky*>(&component)            ? FramePart::Sky
                                                                       : FramePart::None;
    known.emplace(type, part);
    return part;
}

// One pass over the live objects collects everything the frame needs; the scene's components
// are visited in creation order, so "the first" camera or light is well defined.
void Walk(RenderFrame& frame, SceneParts& parts) {
    for (auto& go : Engine::Get().Objects()) {
        if (!go->activeInHierarchy()) continue;
        for (auto& c : go->Components()) {
            Component& component = *c;
            switch (PartOf(component)) {
            case FramePart::None:
                break;
            case FramePart::Mesh: {
                auto& mesh = static_cast<MeshRenderer&>(component);
                if (!mesh.enabled()) break;
                MeshDraw draw;
                draw.primitive = mesh.primitive;
                draw.model = MeshMatrix(mesh, *go->transform());
                draw.color = mesh.color;
                draw.castShadows = mesh.castShadows;
                draw.receiveShadows = mesh.receiveShadows;
                frame.meshes.push_back(draw);
                break;
            }
            case FramePart::Particles: {
                auto& effect = static_cast<ParticleEffect&>(component);
                if (effect.enabled()) AppendParticlesAtQuality(effect, frame.particles);
                break;
            }
            case FramePart::Camera: {
                auto& camera = static_cast<Camera&>(component);
                if (!camera.enabled()) break;
                if (!parts.anyCamera) parts.anyCamera = &camera;
                if (!parts.mainCamera && go->tag == "MainCamera") parts.mainCamera = &camera;
                break;
            }
            case FramePart::Light: {
                auto& light = static_cast<Light&>(component);
                if (!parts.light && light.enabled()) parts.light = &light;
                break;
            }
            case FramePart::Sky: {
                auto& sky = static_cast<Sky&>(component);
                if (!parts.sky && sky.enabled()) parts.sky = &sky;
                break;
            }
            }
        }
    }
}

void CollectDebugLines(RenderFrame& frame) {
    if (!OverlayFlag()) return;
    const auto& lines = Debug::DebugLines();
    frame.lines.reserve(lines.size());
    for (const auto& line : lines)
        if (line.expires >= Time::time) frame.lines.push_back({line.from, line.to, line.color});
}

// After the frame is drawn: a zero-duration line lives exactly one drawn frame.
void DropExpiredLines() {
    std::erase_if(Debug::DebugLines(), [](const Debug::Line& line) { return line.expires <= Time::time; });
}

}  // namespace

// ---- frame building ------------------------------------------------------------------------

void RenderSystem::BuildFrame(RenderFrame& frame, RenderContext* context) {
    const RenderFrame defaults;
    frame.meshes.clear();
    frame.lines.clear();
    frame.particles.clear();
    frame.ui.clear();
    frame.uiScale = 1.0f;
    frame.light = defaults.light;
    frame.skyColor = defaults.skyColor;
    frame.horizonColor = defaults.horizonColor;
    frame.ambientColor = defaults.ambientColor;
    frame.fogDensity = defaults.fogDensity;
    frame.shadowDistance = QualitySettings::Current().shadowDistance;
    frame.sceneScale = QualitySettings::Current().renderScale;
    if (!Engine::Current()) return;

    SceneParts parts;
    Walk(frame, parts);

    Camera* camera = parts.mainCamera ? parts.mainCamera : parts.anyCamera;
    frame.drawScene = camera != nullptr;
    frame.camera = camera ? camera->View() : CameraView{};
    if (parts.light) {
        frame.light.direction = parts.light->transform()->forward();
        frame.light.color = parts.light->color;
        frame.light.intensity = parts.light->intensity;
        frame.light.shadowStrength = parts.light->shadowStrength;
    }
    if (parts.sky) {
        frame.skyColor = parts.sky->skyColor;
        frame.horizonColor = parts.sky->horizonColor;
        frame.skyRotation = parts.sky->rotation;
        frame.cloudCover = parts.sky->cloudCover;
        frame.ambientColor = parts.sky->ambientColor;
        frame.fogDensity = parts.sky->fogDensity;
    }
    CollectDebugLines(frame);

    SpriteTextureLookup lookup;
    if (context) lookup = [context](const Sprite& sprite) { return context->SpriteTexture(sprite); };
    for (EngineSystem* system : Engine::Get().Systems()) {
        if (auto* contributor = dynamic_cast<FrameContributor*>(system))
            contributor->ContributeTo(frame, lookup);
    }
}

bool RenderSystem::DebugOverlay() {
    return OverlayFlag();
}
void RenderSystem::SetDebugOverlay(bool on) {
    OverlayFlag() = on;
}

// ---- the system ----------------------------------------------------------------------------

void RenderSystem::AfterInput() {
    if (Input::GetKeyDown("f3")) SetDebugOverlay(!DebugOverlay());
}

void RenderSystem::Render() {
    if (RenderContext* context = RenderContext::Current()) {
        context->window().MakeCurrent();
        context->UpdateScreenSize();
        const glm::ivec2 size = context->TargetSize();
        context->renderer().SetQuality(RenderQuality::ForLevel(QualitySettings::GetQualityLevel()));
        BuildFrame(frame_, context);
        context->renderer().Render(frame_, size.x, size.y);
        context->window().Swap();
        context->ReleaseUnusedSprites();
    }
    DropExpiredLines();
}

}  // namespace platform
