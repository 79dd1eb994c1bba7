#pragma once

namespace railsite {

/// Registers every component type the scene files may name. The one place where types are listed;
/// safe to call more than once.
void RegisterAllComponents();

}  // namespace railsite
