#pragma once
// Class-level (static) fields of game classes live for the whole process and keep their values
// across scene loads. A process that runs several independent sessions one after another (the
// test binary runs every case in one process) puts them back to their initial values through this
// list before each session starts.

namespace platform {

class ClassState {
public:
    using ResetFunction = void (*)();

    /// Adds a function that restores one class's static fields to their initial values. Adding the
    /// same function twice keeps one entry.
    static void Register(ResetFunction reset);
    /// Runs every registered function, in the order they were added.
    static void ResetAll();
};

}  // namespace platform
