/*
 * Runs a table of addresses through a headless app and reads its log: an accepted address is
 * logged word for word, and a refused one leaves exactly one warning that holds no control
 * characters.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "support/TestApp.h"

using namespace platform;

TEST(Application, OpenURLTakesOnlyWebAddressesAndOnlyLogsWhenHeadless) {
    railsite::test::TestApp app({.physics = false});
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/page?x=1", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\x1b[2Jcleared", false},
        {"https://example.org/\x7f", false},
        {"https://example.org/\t", false},
        {"https://example.org/\xc2\x9b" "31m", false},  // CSI, the 8-bit ESC [
        {"https://example.org/caf\xc3\xa9", true},   // other UTF-8 stays
        {"", false},
    };
    for (const auto& c : cases) {
        app.log().Clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            EXPECT_TRUE(app.log().Contains(std::string("OpenURL: ") + c.url)) << c.url;
        } else {
            // An assert, not an expect: it ends the test before Texts()[0] is read from a log that
            // could be empty.
            ASSERT_EQ(app.log().Warnings(), 1) << c.url;
            const std::string line = app.log().Texts()[0];
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // count as below 0x20.
            for (char ch : line)
                EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << "the log shows, never sends";
        }
    }
}
