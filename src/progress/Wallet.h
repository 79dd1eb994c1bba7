#pragma once
// Balances and owned counts are 32-bit ints in the preference store. Adding to them never wraps
// around: a sum beyond the range stops at its end with one warning line, because a wrapped sum
// would turn a rich player's balance negative.
#include <string>

namespace railsite {

class Wallet {
public:
    /// value + amount, kept inside the 32-bit range; `what` names the value in the warning line.
    static int Sum(int value, int amount, const std::string& what);
    /// Adds `amount` to the int stored under `key` (absent reads as 0), stores it and returns it.
    static int Add(const std::string& key, int amount);
};

}  // namespace railsite
