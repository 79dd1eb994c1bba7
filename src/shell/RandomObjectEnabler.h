#pragma once
// Rotating hint objects: every DelayPerObject seconds the panel fades out, and 1.5 seconds later
// fades back in showing another of the objects, drawn at random without repeats (RandomPick).
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class ZEV_UIFade;

class RandomObjectEnabler final : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> Objects;
    /// Seconds between changes.
    float DelayPerObject = 5.0f;
    /// The fade panel of its own object, found when it starts.
    platform::Ref<ZEV_UIFade> Fade;
    /// One flag per object, set up when it starts; see RandomPick.
    std::vector<bool> Checked;
    bool FreeBit = false;
    /// The object shown, -1 before the first.
    int LastObjectIndex = -1;
    bool DontAnimateIfSingleObject = true;

    static void Reflect(platform::TypeBuilder<RandomObjectEnabler>& b);
    void Start() override;

    void ChangeObject();
    void FadeObjectIn();
    void SetObject();
    int GetRandomIndex();
    bool AllDone() const;

private:
    void Show(int index, bool shown);
};

}  // namespace railsite
