/*
 * Adds to integers in the preference store without wrapping: Add reads the stored value, lets Sum
 * limit the new total, then writes that total back.
 */
#include "progress/Wallet.h"

#include <cstdint>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

int Wallet::Sum(int value, int amount, const std::string& what) {
    // Widening comes before the addition, because int arithmetic could overflow, which is
    // undefined. With 2147483647 + 1 the sum is 2147483648 here and is kept at 2147483647.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    constexpr int64_t most = std::numeric_limits<int>::max();
    constexpr int64_t least = std::numeric_limits<int>::min();
    if (sum > most || sum < least) {
        const int64_t kept = sum > most ? most : least;
        platform::Debug::LogWarning(what + " " + std::to_string(value) + " + " + std::to_string(amount) +
                                    " is out of range; kept at " + std::to_string(kept));
        return static_cast<int>(kept);
    }
    return static_cast<int>(sum);
}

int Wallet::Add(const std::string& key, int amount) {
    const int total = Sum(platform::PlayerPrefs::GetInt(key), amount, "'" + key + "'");
    platform::PlayerPrefs::SetInt(key, total);
    return total;
}

}  // namespace railsite
