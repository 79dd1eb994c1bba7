#pragma once
// What the running task is about, read the way a player sees it: from the level play controller and
// the counts and carried loads the game already keeps (broken rocks, dropped mines, gravel loads,
// ground passes, laid rails). The objective line and the target marker share these readings.
#include "platform/core/GameObject.h"

namespace railsite {

class CollectRail;
class DragMouseConfig;
class GameplayScreensHandler;

class TaskProgress {
public:
    /// The controller of the running level, or null.
    static GameplayScreensHandler* Controller();
    /// True while a result or pause screen is up (nothing to point at then).
    static bool ScreenShown(const GameplayScreensHandler& c);

    /// The excavator's bucket and hook carriers (null when the scene lacks them).
    static CollectRail* Bucket(const GameplayScreensHandler& c);
    static CollectRail* Hook(const GameplayScreensHandler& c);
    /// The orbit configuration (with its ground-pass count) of machine `index`.
    static DragMouseConfig* Config(const GameplayScreensHandler& c, int index);

    /// The worker has a mine in hand.
    static bool WorkerCarries(const GameplayScreensHandler& c);
    /// The bucket holds a scoop of gravel.
    static bool BucketFull(const GameplayScreensHandler& c);
    /// The hook holds a rail (or, with `patch`, a rail patch) right now.
    static bool HookHolds(const GameplayScreensHandler& c, bool patch);

    /// Rough-ground markers of the roller task, and how many have been flattened.
    static int Markers(const GameplayScreensHandler& c);
    static int MarkersFlattened(const GameplayScreensHandler& c);

    /// The scenery root of the running level, or null.
    static platform::GameObject* LevelRoot(const GameplayScreensHandler& c);
};

}  // namespace railsite
