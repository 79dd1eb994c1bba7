// The clock of stored dates: one text form, strict reading, and a clock a run can set.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "support/TestApp.h"

using platform::DateTime;

namespace {
DateTime At(const char* text) {
    DateTime t;
    EXPECT_TRUE(DateTime::TryParse(text, t)) << text;
    return t;
}
}  // namespace

TEST(DateTime, TheStoredFormReadsBackExactly) {
    for (const char* text : {"2026-12-23 18:09:12", "0001-01-01 00:00:00", "2024-02-29 23:59:59", "9999-12-31 23:59:59"})
        EXPECT_EQ(At(text).ToString(), text);
    EXPECT_EQ(At("2026-03-01 00:00:00").SecondsSince(At("2026-02-28 23:00:00")), 3600.0);
    EXPECT_EQ(At("2024-03-01 00:00:00").SecondsSince(At("2024-02-28 00:00:00")), 2 * 86400.0);
    EXPECT_EQ(At("2027-01-01 00:00:10").SecondsSince(At("2026-12-31 23:59:50")), 20.0);
    EXPECT_EQ(At("2026-12-23 18:09:12").AddSeconds(-1e15), DateTime::MinValue());
}

TEST(DateTime, AnyOtherTextCountsAsTheEarliestTime) {
    // Other locales' forms, impossible dates, stray characters: none may read as a real time.
    for (const char* text : {"", "12/23/2026 6:09:12 PM", "23.12.2026 18:09:12", "2026-12-23T18:09:12",
                             "2026-02-29 10:00:00", "2026-13-01 10:00:00", "2026-12-23 24:00:00",
                             "2026-12-23 18:09:12 ", " 2026-12-23 18:09:12", "2026-12-23 18:9:12",
                             "0000-01-01 00:00:00", "+026-12-23 18:09:12"}) {
        DateTime t = DateTime::MinValue().AddSeconds(5);
        EXPECT_FALSE(DateTime::TryParse(text, t)) << text;
        EXPECT_EQ(t, DateTime::MinValue().AddSeconds(5)) << "untouched on failure";
        EXPECT_EQ(DateTime::ParseOrEarliest(text), DateTime::MinValue()) << text;
    }
    DateTime t;
    EXPECT_TRUE(DateTime::TryParse("2026-12-23T18:09:12", t, 'T'));
}

TEST(DateTime, ARunClockAdvancesWithFramesOrHoldsStill) {
    railsite::test::TestApp app;
    const DateTime start = At("2026-12-23 18:09:12");
    DateTime::StartClockAt(start, 3600.0);
    EXPECT_EQ(DateTime::Now(), start);
    app.Frames(3);
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-23 21:09:12");
    DateTime::StartClockAt(start, 0.0);
    app.Frames(3);
    EXPECT_EQ(DateTime::Now(), start);
    // Real time: the clock starts at the given time and moves on by itself.
    DateTime::StartClockAt(start);
    const double drift = DateTime::Now().SecondsSince(start);
    EXPECT_GE(drift, 0.0);
    EXPECT_LT(drift, 60.0);
    DateTime::ResetClassState();
    EXPECT_GT(DateTime::Now(), At("2020-01-01 00:00:00"));
}
