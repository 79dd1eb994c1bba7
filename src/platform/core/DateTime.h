#pragma once
// Local wall-clock time for the dates the game stores (daily rewards, the rate-us prompt). Every
// such date goes through Now(), so a run (--now) or a test can set the clock. Stored dates have one
// locale-independent text form, "yyyy-MM-dd HH:mm:ss", so a change of the device's language or
// region can never make a stored date read differently.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DateTime {
public:
    /// 0001-01-01 00:00:00, the earliest time: what a text that does not parse counts as.
    DateTime() = default;
    static DateTime MinValue() { return {}; }
    /// A time from its parts (month 1..12, day 1..31, hour 0..23); null when they name no time.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);

    /// Local time now: the system's, or the run's clock when one was started (StartClockAt).
    static DateTime Now();

    /// The stored form, e.g. "2026-12-23 18:09:12" (fractions of a second are dropped).
    std::string ToString() const;
    /// Reads the stored form, with `separator` between date and time (' ' in stored texts, 'T' on
    /// the command line). False, and `out` untouched, for any other text.
    static bool TryParse(std::string_view text, DateTime& out, char separator = ' ');
    /// The stored form read back; the earliest time when the text does not parse.
    static DateTime ParseOrEarliest(std::string_view text);

    /// Seconds from `earlier` to this time; negative when `earlier` is later.
    double SecondsSince(const DateTime& earlier) const;
    DateTime AddSeconds(double seconds) const;
    auto operator<=>(const DateTime&) const = default;

    /// From now on the clock starts at `start` and advances `secondsPerFrame` seconds with every
    /// frame the engine completes (--fixed-dt; 0 holds it still), or with real time when not given.
    static void StartClockAt(const DateTime& start, std::optional<double> secondsPerFrame = std::nullopt);
    /// Back to the system's local time.
    static void ResetClassState();

private:
    explicit DateTime(int64_t milliseconds) : milliseconds_(milliseconds) {}
    /// Milliseconds since 0001-01-01 00:00:00 of the local calendar.
    int64_t milliseconds_ = 0;
};

}  // namespace platform
