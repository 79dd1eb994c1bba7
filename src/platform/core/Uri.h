#pragma once
// Pieces of web addresses built from data (a package name in a store link).
#include <string>
#include <string_view>

namespace platform {

class Uri {
public:
    /// `text` percent-encoded for a query value or a path segment: every byte but the unreserved
    /// A-Z a-z 0-9 - _ . ~ becomes %XX, so the value can never add a parameter or change the path.
    static std::string EscapeDataString(std::string_view text);
};

}  // namespace platform
