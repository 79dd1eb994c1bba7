#pragma once
// The drawing rule of the rotating hints: every entry once, in random order, before any entry
// repeats, and never the same entry twice in a row. An entry is used while its flag differs from
// the free bit, so flipping the free bit frees them all without touching the flags.
#include <vector>

namespace railsite {

class RandomPick {
public:
    /// True when every entry is used.
    static bool AllDone(const std::vector<bool>& checked, bool freeBit);
    /// Draws the next entry (flipping `freeBit` first when all are used) other than `last`.
    /// A single entry is drawn again and again; an empty list gives -1, so a caller never waits
    /// for an entry that cannot come.
    static int Next(const std::vector<bool>& checked, bool& freeBit, int last);
};

}  // namespace railsite
