#include "shell/LoadingAnimationSelector.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

using namespace platform;

void LoadingAnimationSelector::Reflect(TypeBuilder<LoadingAnimationSelector>& b) {
    b.Field("names", &LoadingAnimationSelector::names)
        .Field("LoadedAnimationIndex", &LoadingAnimationSelector::LoadedAnimationIndex);
    b.Method("Finalize", &LoadingAnimationSelector::Finalize);
}

std::vector<GameObject*> LoadingAnimationSelector::Tagged() const {
    std::vector<GameObject*> out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->CompareTag("AnimatedIcon")) out.push_back(child);
    }
    return out;
}

int LoadingAnimationSelector::GetLength() const {
    return static_cast<int>(Tagged().size());
}

void LoadingAnimationSelector::Update() {
    const std::vector<GameObject*> tagged = Tagged();
    names.assign(tagged.size(), std::string());
    for (size_t i = 0; i < tagged.size(); ++i) {
        names[i] = tagged[i]->name;
        tagged[i]->SetActive(static_cast<int>(i) == LoadedAnimationIndex);
    }
    if (tagged.size() > 1) Debug::LogError("Havent Finalized Loading Screen Animation Yet !!");
}

void LoadingAnimationSelector::Finalize() {
    const std::vector<GameObject*> tagged = Tagged();
    for (size_t i = 0; i < tagged.size(); ++i) {
        if (static_cast<int>(i) == LoadedAnimationIndex) continue;
        // Off the parent now, so the choice counts as made from this moment; the object itself
        // goes at the end of the frame.
        tagged[i]->SetActive(false);
        tagged[i]->transform()->SetParent(nullptr);
        Destroy(tagged[i]);
    }
    // The one left is now the first tagged child; an index past it would hide it every frame.
    if (LoadedAnimationIndex >= 0 && LoadedAnimationIndex < static_cast<int>(tagged.size()))
        LoadedAnimationIndex = 0;
}

}  // namespace railsite
