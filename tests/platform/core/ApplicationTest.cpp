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
        {"", false},
    };
    for (const auto& c : cases) {
        app.log().Clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            EXPECT_TRUE(app.log().Contains(std::string("OpenURL: ") + c.url)) << c.url;
        } else {
            EXPECT_EQ(app.log().Warnings(), 1) << c.url;
        }
    }
}
