#pragma once
// An HTTP GET of a whole document or picture that never holds up a frame: the request is handed to
// the run's WebSystem, which drives every transfer a little once per frame, and a coroutine waits
// for it with `co_await request`. Only http and https are fetched.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"

namespace platform {

/// Why a request failed.
enum class WebError : uint8_t {
    None,
    BadAddress,    ///< not an http or https address (an empty one included); nothing was sent
    Refused,       ///< nobody accepted the connection
    Timeout,       ///< no connection in time, or the whole transfer took too long
    HttpStatus,    ///< the server answered with a status other than 200
    TooLarge,      ///< the body passed the request's size cap
    Truncated,     ///< the connection closed before the announced body was complete
    BadImage,      ///< the body is not a picture the image library can read
    Network,       ///< any other transport failure (name lookup, TLS, reset...)
    Cancelled,     ///< the run ended before the request did
    NoWebSystem,   ///< no WebSystem runs in this process
};

/// Short lower-case name of a failure ("refused", "timeout", "HTTP status", ...).
const char* ToString(WebError error);

/// A decoded picture: RGBA8, rows top to bottom.
struct WebImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class WebTransfer;

class WebRequest final : public Awaitable {
public:
    /// Body cap of a document request: 1 MiB.
    static constexpr size_t kTextLimit = size_t{1} << 20;
    /// Body cap of a picture request: 4 MiB.
    static constexpr size_t kImageLimit = size_t{4} << 20;
    /// Widest and tallest picture decoded, in pixels. A few kilobytes of PNG can claim a huge
    /// size, so the size is read from the file's header first and such a picture is never decoded.
    static constexpr int kImageMaxSide = 4096;

    /// Starts fetching the document at `url` as text (at most `maxBytes` of body).
    static WebRequest Get(std::string url, size_t maxBytes = kTextLimit);
    /// Starts fetching the picture at `url`; it is decoded when it arrives (PNG, JPEG, GIF or BMP
    /// of at most kImageMaxSide pixels a side).
    static WebRequest GetTexture(std::string url, size_t maxBytes = kImageLimit);

    /// A finished, failed request with no transfer behind it.
    WebRequest();
    /// A request still running when its handle goes is cancelled at the next poll. Do not move a
    /// request that a coroutine is waiting on.
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest() override;

    /// True once the request succeeded or failed.
    bool IsDone() const override;
    /// Done with status 200 and, for pictures, a decoded image.
    bool Succeeded() const;
    WebError error() const;
    /// One line for the log, e.g. "HTTP status 404" or "refused (Couldn't connect to server)".
    const std::string& errorText() const;
    /// The HTTP status of the answer; 0 before one arrived.
    int status() const;
    const std::string& url() const;
    /// The body of a finished text request (empty otherwise).
    const std::string& text() const;
    /// The picture of a finished picture request (empty otherwise).
    const WebImage& image() const;

    /// Percent-encodes `segment` for use as one path segment of a URL: everything but letters,
    /// digits and "-._~" becomes %XX (so "/" and "?" cannot change which document is asked for).
    static std::string EscapePathSegment(std::string_view segment);

private:
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}
    static WebRequest Start(std::string url, bool image, size_t maxBytes);

    std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace platform
