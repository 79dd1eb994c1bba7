/*
 * Keeps local time as one count of milliseconds, so comparing and subtracting are plain
 * arithmetic, and converts it to and from calendar parts. Parsed text and the system's time both
 * pass through FromParts, which refuses impossible dates. Now() prefers the run's clock, a single
 * shared state that StartClockAt fills and ResetClassState clears.
 */
#include "platform/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Time.h"

namespace platform {

namespace {

constexpr int64_t kMsPerDay = 86400000;

/// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the year counted from March 1, as 0: March 1 gives 0, January 1 gives (153 * 10 + 2)
    // / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years are 146097 days. For 1970-01-01: era 4, doe 135080, so 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Negative (-719162): subtracting it turns a count from 1970 into one from 0001-01-01.
const int64_t kEpochDay = DaysFromCivil(1, 1, 1);

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

/// The run's clock, when one was started.
struct Clock {
    bool started = false;
    int64_t startMs = 0;
    std::optional<double> secondsPerFrame;
    int startFrame = 0;
    std::chrono::steady_clock::time_point startReal;
};

Clock& RunClock() {
    static Clock clock;
    return clock;
}

bool Digits(std::string_view s, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth runs, because that function indexes its table with it
    // unchecked.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const int64_t days = DaysFromCivil(year, month, day) - kEpochDay;
    return DateTime(days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * 1000LL);
}

DateTime DateTime::Now() {
    const Clock& clock = RunClock();
    if (clock.started) {
        double elapsed = 0.0;
        if (clock.secondsPerFrame) {
            // Depends on the frame count alone, so runs repeat exactly: 150 frames at 0.02 give 3
            // seconds.
            elapsed = (Time::frameCount - clock.startFrame) * *clock.secondsPerFrame;
        } else {
            // The steady clock is immune to changes of the system's time.
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.startReal).count();
        }
        return DateTime(clock.startMs).AddSeconds(elapsed);
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
    // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59 because
    // FromParts would refuse it.
    std::optional<DateTime> t = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                          local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
    return t ? DateTime(t->milliseconds_ + ms) : DateTime();
}

std::string DateTime::ToString() const {
    // The count is never negative, so division and remainder split it cleanly into day and time of
    // day.
    const int64_t days = milliseconds_ / kMsPerDay;
    const int64_t msOfDay = milliseconds_ % kMsPerDay;
    int64_t year = 0;
    int month = 0, day = 0;
    CivilFromDays(days + kEpochDay, year, month, day);
    // For 18:09:12 this is 65352: 65352 / 3600 = 18, 65352 / 60 % 60 = 9, 65352 % 60 = 12.
    const int64_t s = msOfDay / 1000;
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02lld:%02lld:%02lld", static_cast<long long>(year), month,
                  day, static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
    return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& out, char separator) {
    // yyyy-MM-dd HH:mm:ss, nothing before or after.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != separator || text[13] != ':' ||
        text[16] != ':')
        return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test above keeps these fixed positions inside the text.
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return false;
    // Digits alone are not enough: "2026-02-30 00:00:00" gets this far and is refused here.
    std::optional<DateTime> t = FromParts(y, mo, d, h, mi, s);
    if (!t) return false;
    out = *t;
    return true;
}

DateTime DateTime::ParseOrEarliest(std::string_view text) {
    DateTime t;
    return TryParse(text, t) ? t : MinValue();
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(milliseconds_ - earlier.milliseconds_) / 1000.0;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Kept inside 0001-01-01 .. 9999-12-31, the years the text form can hold.
    static const int64_t latest = (DaysFromCivil(10000, 1, 1) - kEpochDay) * kMsPerDay - 1;
    const double ms = static_cast<double>(milliseconds_) + seconds * 1000.0;
    // Written as a negation so that NaN also ends here, at the earliest time.
    if (!(ms > 0.0)) return DateTime();
    // Tested before rounding, so a huge or infinite value never reaches the integer conversion.
    if (ms >= static_cast<double>(latest)) return DateTime(latest);
    return DateTime(static_cast<int64_t>(std::llround(ms)));
}

void DateTime::StartClockAt(const DateTime& start, std::optional<double> secondsPerFrame) {
    Clock& clock = RunClock();
    clock.started = true;
    clock.startMs = start.milliseconds_;
    clock.secondsPerFrame = secondsPerFrame;
    // Both starting points are taken, whichever way the clock advances; Now() measures from the
    // one it needs.
    clock.startFrame = Time::frameCount;
    clock.startReal = std::chrono::steady_clock::now();
}

void DateTime::ResetClassState() { RunClock() = Clock{}; }

}  // namespace platform
