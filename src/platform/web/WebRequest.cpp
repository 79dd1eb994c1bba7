/*
 * Creates web requests and answers questions about them. Start makes a WebTransfer, which the
 * handle shares with the WebSystem that carries it out, and the accessors read their answers from
 * it. A request that cannot start gets a transfer that has already failed, so callers handle it
 * like any other failure. Dropping or overwriting a handle only marks a running transfer as
 * abandoned.
 */
#include "platform/web/WebRequest.h"

#include <cctype>

#include "platform/web/WebSystem.h"
#include "platform/web/WebTransfer.h"

namespace platform {

namespace {

bool IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The accessors return references, so their empty answers need an object that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

const WebImage& NoImage() {
    static const WebImage none;
    return none;
}

}  // namespace

const char* ToString(WebError error) {
    switch (error) {
        case WebError::None: return "none";
        case WebError::BadAddress: return "bad address";
        case WebError::Refused: return "refused";
        case WebError::Timeout: return "timeout";
        case WebError::HttpStatus: return "HTTP status";
        case WebError::TooLarge: return "too large";
        case WebError::Truncated: return "truncated";
        case WebError::BadImage: return "bad image";
        case WebError::Network: return "network error";
        case WebError::Cancelled: return "cancelled";
        case WebError::NoWebSystem: return "no web system";
    }
    return "unknown";
}

WebRequest WebRequest::Get(std::string url, size_t maxBytes) { return Start(std::move(url), false, maxBytes); }

WebRequest WebRequest::GetTexture(std::string url, size_t maxBytes) { return Start(std::move(url), true, maxBytes); }

WebRequest WebRequest::Start(std::string url, bool image, size_t maxBytes) {
    auto t = std::make_shared<WebTransfer>();
    t->url = std::move(url);
    t->image = image;
    t->maxBytes = maxBytes;
    if (!IsWebAddress(t->url)) {
        t->Fail(WebError::BadAddress, "bad address (only http and https are fetched): '" + t->url + "'");
    } else if (WebSystem* system = WebSystem::Current()) {
        system->Add(t);
    } else {
        t->Fail(WebError::NoWebSystem, "no web system runs in this process");
    }
    return WebRequest(std::move(t));
}

WebRequest::WebRequest() = default;
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The transfer being replaced would otherwise run on with no handle left to read it.
        if (transfer_ && !transfer_->done) transfer_->abandoned = true;
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    // A moved-from handle has no transfer, so only the last owner marks it.
    if (transfer_ && !transfer_->done) transfer_->abandoned = true;
}

// A handle without a transfer counts as done, so waiting on it cannot hang, but it never counts as
// succeeded.
bool WebRequest::IsDone() const { return !transfer_ || transfer_->done; }
bool WebRequest::Succeeded() const { return transfer_ && transfer_->done && transfer_->error == WebError::None; }
WebError WebRequest::error() const { return transfer_ ? transfer_->error : WebError::Cancelled; }

const std::string& WebRequest::errorText() const {
    static const std::string noTransfer = "no request was made";
    return transfer_ ? transfer_->errorText : noTransfer;
}

int WebRequest::status() const { return transfer_ ? transfer_->status : 0; }
const std::string& WebRequest::url() const { return transfer_ ? transfer_->url : Empty(); }
const std::string& WebRequest::text() const { return Succeeded() ? transfer_->body : Empty(); }
const WebImage& WebRequest::image() const { return Succeeded() ? transfer_->picture : NoImage(); }

std::string WebRequest::EscapePathSegment(std::string_view segment) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment.size());
    // Bytes are taken as unsigned so that values above 127 index `hex` correctly. "/" is 0x2F: the
    // high half gives '2' and the low half, 15, gives 'F', so "a/b" becomes "a%2Fb".
    for (unsigned char c : segment) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
