#pragma once
// The components only the benchmark scenes use. They are not part of the game: each benchmark
// program registers them before it loads such a scene.

namespace bench {

/// Registers BenchSpinner, BenchTriggerCounter, BenchReport and BenchGravity (and their class-level state) with
/// the game's own types; safe to call more than once.
void RegisterBenchComponents();

}  // namespace bench
