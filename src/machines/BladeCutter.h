#pragma once
// The blade machine's cutter trigger: while the blade runs against a medium rock, the rock shakes
// and shows its effects; after 4 seconds of continuous work it is hidden and replaced by a pile of
// small pieces. Every third break advances the level's task script.
#include "machines/RockBreakingTool.h"

namespace railsite {

class BladeCutter final : public RockBreakingTool {
public:
    /// Breaks towards the current task; shared by every blade and kept across scene loads.
    static inline int RocksDropCount = 0;
    /// Template of the pile that replaces a cut rock.
    platform::Ref<platform::GameObject> SmallrocksParent;

    static void Reflect(platform::TypeBuilder<BladeCutter>& b);
    /// Puts `RocksDropCount` back to 0.
    static void ResetClassState();

private:
    Tuning tuning() const override { return {4.5f, 4.0f, 3}; }
    bool Running() const override;
    int& BreakCount() const override { return RocksDropCount; }
    void BreakRock(platform::GameObject& rock) override;
};

}  // namespace railsite
