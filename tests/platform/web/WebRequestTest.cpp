/*
 * Runs web requests against a server on the loopback interface and checks how each one ends: its
 * error, its status, its text or picture. A request is a handle that finishes while the app steps
 * its frames, so the tests start it, step until it is done and only then read it. Addresses that
 * cannot be fetched are the exception and are done as soon as Get returns. The app's WebSystem
 * carries the transfers, and its pending count shows that finished, dropped or cancelled ones
 * leave nothing behind. The server is declared before the app so that it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebSystem.h"
#include "support/LoopbackServer.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::LoopbackServer;
using railsite::test::StepUntil;
using railsite::test::TestApp;

namespace {

// Opened as binary so that the bytes arrive unchanged. A fixture that cannot be opened gives an
// empty string, on which the replace at offset 16 below would throw.
std::string TinyPng() {
    std::ifstream in(railsite::test::Fixture("web/tiny.png"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Waits for one request from a coroutine and notes what it saw when it woke.
class Fetcher final : public Behaviour {
public:
    std::string url;
    bool resumed = false;
    bool ok = false;
    std::string text;
    // The request lives in the coroutine's frame, so dropping the coroutine drops the request too.
    // The lines after co_await write to members of this object, so it must still exist when the
    // coroutine resumes.
    Coroutine Fetch() {
        WebRequest request = WebRequest::Get(url);
        co_await request;
        resumed = true;
        ok = request.Succeeded();
        text = request.text();
    }
};

}  // namespace

TEST(WebRequest, EachAnswerOfTheServerEndsAsItShould) {
    LoopbackServer server;  // outlives the app, whose connections then close first
    TestApp app({.physics = false});
    server.Put("doc.xml", "<Plindrot_SERVER />");
    server.Put("tiny.png", TinyPng());
    server.Put("notimage.png", "this is text, not a picture");
    // A few bytes that claim a picture of 100000 x 2 pixels: refused before anything is decoded.
    std::string huge = TinyPng();
    // A PNG holds its width big-endian at offset 16, after the 8-byte signature and the header
    // chunk's length and type; 0x000186a0 is 100000. The explicit length of 4 is needed because
    // the literal begins with a zero byte.
    huge.replace(16, 4, std::string("\x00\x01\x86\xa0", 4));
    server.Put("huge.png", huge);
    // Nothing listens on this port, so the connection itself fails and no status ever arrives: the
    // expected status is 0.
    const std::string refused = "http://127.0.0.1:" + std::to_string(railsite::test::ClosedLoopbackPort()) + "/doc.xml";
    struct Case {
        std::string url;
        bool image;
        size_t cap;
        WebError error;
        int status;
    };
    // The status is what the server answered, even when the request fails later: a cut, oversized
    // or undecodable body still reports 200. The same tiny.png passes under the image limit and
    // fails with a cap of 10 bytes.
    const Case cases[] = {
        {server.base() + "/doc.xml", false, WebRequest::kTextLimit, WebError::None, 200},
        {server.base() + "/missing.xml", false, WebRequest::kTextLimit, WebError::HttpStatus, 404},
        {server.base() + "/status/500", false, WebRequest::kTextLimit, WebError::HttpStatus, 500},
        {refused, false, WebRequest::kTextLimit, WebError::Refused, 0},
        {server.base() + "/truncated", false, WebRequest::kTextLimit, WebError::Truncated, 200},
        {server.base() + "/oversize", false, WebRequest::kTextLimit, WebError::TooLarge, 200},
        {server.base() + "/oversize-chunked", false, WebRequest::kTextLimit, WebError::TooLarge, 200},
        {server.base() + "/redirect-file", false, WebRequest::kTextLimit, WebError::BadAddress, 302},
        {server.base() + "/tiny.png", true, WebRequest::kImageLimit, WebError::None, 200},
        {server.base() + "/tiny.png", true, 10, WebError::TooLarge, 200},
        {server.base() + "/notimage.png", true, WebRequest::kImageLimit, WebError::BadImage, 200},
        {server.base() + "/huge.png", true, WebRequest::kImageLimit, WebError::BadImage, 200},
    };
    for (const auto& c : cases) {
        WebRequest r = c.image ? WebRequest::GetTexture(c.url, c.cap) : WebRequest::Get(c.url, c.cap);
        // The results are only read once the request is done; if that takes longer than the limit,
        // the whole test stops here.
        ASSERT_TRUE(StepUntil(app, [&] { return r.IsDone(); }, 10.0)) << c.url;
        EXPECT_EQ(r.error(), c.error) << c.url << ": " << r.errorText();
        EXPECT_EQ(r.Succeeded(), c.error == WebError::None) << c.url;
        EXPECT_EQ(r.status(), c.status) << c.url;
        // A failed request hands out no text, not even the part of a truncated body that did
        // arrive, and its message contains the name of the error.
        if (c.error != WebError::None) {
            EXPECT_TRUE(r.text().empty()) << c.url;
            EXPECT_NE(r.errorText().find(ToString(c.error)), std::string::npos) << r.errorText();
        }
    }
    EXPECT_EQ(WebSystem::Current()->Pending(), 0u);

    // Both requests are under way together, and the wait ends when the slower one is done, so
    // their order does not matter.
    WebRequest text = WebRequest::Get(server.base() + "/doc.xml");
    WebRequest picture = WebRequest::GetTexture(server.base() + "/tiny.png");
    ASSERT_TRUE(StepUntil(app, [&] { return text.IsDone() && picture.IsDone(); }, 10.0));
    EXPECT_EQ(text.text(), "<Plindrot_SERVER />");
    // This refers into the request, so picture has to stay alive while img is read.
    const WebImage& img = picture.image();
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    // Rows top to bottom: red, green, blue over white, black, transparent.
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(img.rgba, expected);
}

TEST(WebRequest, OnlyHttpAndHttpsAreFetchedAndOthersFailAtOnce) {
    LoopbackServer server;  // outlives the app, whose connections then close first
    TestApp app({.physics = false});
    // Get settles these by itself: each is done with BadAddress before any frame has run, and none
    // is queued.
    for (const char* url :
         {"", "/advertisement_settings/x.xml", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", "http://"}) {
        WebRequest r = WebRequest::Get(url);
        EXPECT_TRUE(r.IsDone()) << url;
        EXPECT_EQ(r.error(), WebError::BadAddress) << url;
    }
    EXPECT_EQ(WebSystem::Current()->Pending(), 0u);
    app.Frames(2);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WebRequest, AStalledServerNeverHoldsAFrameAndTimesOut) {
    LoopbackServer server;  // outlives the app, whose connections then close first
    TestApp app({.physics = false});
    // Shortened before the request starts, so that the timeout comes well before the 10 given to
    // StepUntil.
    WebSystem::Current()->totalTimeout = 0.5f;
    WebRequest r = WebRequest::Get(server.base() + "/stall");
    app.Frames(1);
    // The frame returned while the server still sat on the answer: nothing waited on the network.
    EXPECT_FALSE(r.IsDone());
    railsite::test::FrameStats stats;
    ASSERT_TRUE(StepUntil(app, [&] { return r.IsDone(); }, 10.0, &stats));
    EXPECT_EQ(r.error(), WebError::Timeout) << r.errorText();
    // The longest frame is printed but not checked, since it depends on the machine.
    std::cout << "[ figure ] longest frame while a stalled request timed out: " << stats.longestMs << " ms over "
              << stats.frames << " frames\n";
}

TEST(WebRequest, CoroutinesWaitForARequestAndGoneOwnersDropTheirs) {
    LoopbackServer server;  // outlives the app, whose connections then close first
    TestApp app({.physics = false});
    server.Put("doc.xml", "hello");
    auto* fetcher = app.Make("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = server.base() + "/doc.xml";
    // The coroutine runs up to its co_await and stops there, so resumed is still false when
    // StartCoroutine returns.
    fetcher->StartCoroutine(fetcher->Fetch());
    EXPECT_FALSE(fetcher->resumed);
    ASSERT_TRUE(StepUntil(app, [&] { return fetcher->resumed; }, 10.0));
    EXPECT_TRUE(fetcher->ok);
    EXPECT_EQ(fetcher->text, "hello");

    // An owner destroyed mid-request takes its coroutine and the request with it.
    auto* doomed = app.Make("Doomed")->AddComponent<Fetcher>();
    doomed->url = server.base() + "/stall";
    doomed->StartCoroutine(doomed->Fetch());
    app.Frames(1);
    // Shows that the transfer really was running, so that the zero further down means it was
    // dropped.
    EXPECT_EQ(WebSystem::Current()->Pending(), 1u);
    Destroy(doomed->gameObject());
    // The object goes at the end of this frame, its coroutine in the next, the transfer at the poll after.
    app.Frames(3);
    EXPECT_EQ(WebSystem::Current()->Pending(), 0u);
}

TEST(WebRequest, ARunThatEndsCancelsWhatIsStillRunning) {
    LoopbackServer server;
    // Declared outside the block so that the handle outlives the app. Its result must stay
    // readable, and a request cut off by the app's end must count as done, or whoever waits for it
    // would wait forever.
    WebRequest outlives;
    {
        TestApp app({.physics = false});
        outlives = WebRequest::Get(server.base() + "/stall");
        app.Frames(1);
    }
    EXPECT_TRUE(outlives.IsDone());
    EXPECT_EQ(outlives.error(), WebError::Cancelled);
    // With no app there is nothing to carry a request, so Get returns one that has already failed.
    WebRequest afterwards = WebRequest::Get(server.base() + "/stall");
    EXPECT_EQ(afterwards.error(), WebError::NoWebSystem);
}

TEST(WebRequest, PathSegmentsArePercentEncoded) {
    // The slash is encoded as well, so a name stays one segment of the path whatever it contains;
    // dots stay as they are. Encoding works on UTF-8 bytes, not characters: Ü becomes the two
    // escapes %C3%9C.
    const std::pair<const char*, const char*> cases[] = {
        {"com.plindrot.railsite", "com.plindrot.railsite"},
        {"My Brand", "My%20Brand"},
        {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
        {"a?b#c&d", "a%3Fb%23c%26d"},
        {"Ünï", "%C3%9Cn%C3%AF"},
        {"~_-", "~_-"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WebRequest::EscapePathSegment(in), out) << in;
}
