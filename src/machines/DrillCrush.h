#pragma once
// The crusher drill's trigger: while the crusher runs against a medium rock, the rock shakes and
// shows its effects; after 3 seconds of continuous work it is released to physics and removed.
// Every fourth break advances the level's task script.
#include "machines/RockBreakingTool.h"

namespace railsite {

class DrillCrush final : public RockBreakingTool {
public:
    /// Breaks towards the current task; shared by every drill and kept across scene loads.
    static inline int RocksDropCount = 0;

    static void Reflect(platform::TypeBuilder<DrillCrush>& b);
    /// Puts `RocksDropCount` back to 0.
    static void ResetClassState();

private:
    Tuning tuning() const override { return {3.5f, 3.0f, 4}; }
    bool Running() const override;
    int& BreakCount() const override { return RocksDropCount; }
    void BreakRock(platform::GameObject& rock) override;
    void Counted() override;
};

}  // namespace railsite
