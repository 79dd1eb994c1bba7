// Sections: set-up | adding a transfer | polling | finishing (result, failure reasons, pictures).
#include "platform/web/WebSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/Debug.h"
#include "platform/web/CurlLibrary.h"
#include "platform/web/WebTransfer.h"

namespace platform {

namespace {

WebSystem* g_current = nullptr;

/// Loopback addresses never go through a proxy: no proxy can reach this machine's own servers,
/// and the tests' servers must never see traffic leave the machine.
std::string NoProxyList() {
    // CURLOPT_NOPROXY replaces the environment's own list, so both spellings are appended to stay
    // in force. With no_proxy set to "foo" the list ends in ",foo"; an unset or empty variable
    // adds nothing, not even a comma.
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
        }
    }
    return list;
}

}  // namespace

// One transfer in progress. curl keeps the address of errorBuffer, so an Active must not move
// while its handle lives; transfers_ holds unique_ptrs, which leave it in place when the vector
// grows or erases.
struct WebSystem::Active {
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// curl calls this from inside multi_perform with each piece of the body. Returning
// CURL_WRITEFUNC_ERROR ends the transfer with CURLE_WRITE_ERROR, which Finish then reads together
// with overCap.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    const size_t n = size * count;
    if (t->abandoned) return CURL_WRITEFUNC_ERROR;
    // Tested before appending, so body never grows past maxBytes. With maxBytes 1000 and 900 bytes
    // held, a piece of 100 is kept and a piece of 101 is refused.
    if (t->body.size() + n > t->maxBytes) {
        t->overCap = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------

WebSystem::WebSystem() { g_current = this; }

// libcurl is loaded with the first request, not at start: most runs until then only draw.
bool WebSystem::Ready() {
    // Set-up is tried once: after a failure setUp_ stays true with multi_ null, and each later
    // call returns false at once.
    if (multi_ || setUp_) return multi_ != nullptr;
    setUp_ = true;
    curl_ = CurlLibrary::Get();
    if (!curl_) return false;
    multi_ = curl_->multi_init();
    if (!multi_) {
        Debug::LogError("web requests are not available: libcurl could not be set up");
        return false;
    }
    const curl_version_info_data* info = curl_->version_info(CURLVERSION_NOW);
    if (info && !(info->features & CURL_VERSION_ASYNCHDNS)) {
        Debug::LogWarning("this libcurl resolves names synchronously: a slow name lookup can hold up a frame");
    }
    return true;
}

WebSystem::~WebSystem() {
    // curl_ needs no null check here because transfers_ gains entries only in Add, after Ready()
    // succeeded. Each easy handle must leave the multi handle before it is freed, and the multi
    // handle goes last.
    for (auto& a : transfers_) {
        if (!a->transfer->done) a->transfer->Fail(WebError::Cancelled, "cancelled (the run ended)");
        curl_->multi_remove_handle(multi_, a->easy);
        curl_->easy_cleanup(a->easy);
    }
    transfers_.clear();
    if (multi_) curl_->multi_cleanup(multi_);
    // A system constructed later may have taken over g_current; its pointer must survive this
    // one's destruction.
    if (g_current == this) g_current = nullptr;
}

WebSystem* WebSystem::Current() { return g_current; }

// ---- adding a transfer ---------------------------------------------------------------------

void WebSystem::Add(const std::shared_ptr<WebTransfer>& transfer) {
    // Ready() has to run first, as it sets curl_. A failure here or at multi_add_handle is
    // reported through the transfer itself, so the requester sees a finished request.
    CURL* easy = Ready() ? curl_->easy_init() : nullptr;
    if (!easy) {
        transfer->Fail(WebError::Network, "libcurl could not start a transfer");
        return;
    }
    auto active = std::make_unique<Active>();
    active->transfer = transfer;
    active->easy = easy;
    static const std::string noProxy = NoProxyList();

    curl_->easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout * 1000.0f));
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout * 1000.0f));
    // A server that announces a body over the cap is turned away before it sends it; one that does
    // not announce it is cut off by WriteBody.
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
    curl_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, "railsite/" RAILSITE_VERSION);
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    // A raw pointer: the shared_ptr in active keeps the transfer alive for as long as curl may
    // write to it.
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, active->errorBuffer);
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, active.get());
    if (curl_->multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_->easy_cleanup(easy);
        transfer->Fail(WebError::Network, "libcurl could not start a transfer");
        return;
    }
    transfers_.push_back(std::move(active));
}

// ---- polling -------------------------------------------------------------------------------

void WebSystem::Poll() {
    if (!multi_ || transfers_.empty()) return;
    // Handles whose owner is gone are dropped first, so they cost nothing more.
    std::erase_if(transfers_, [&](const std::unique_ptr<Active>& a) {
        if (!a->transfer->abandoned) return false;
        curl_->multi_remove_handle(multi_, a->easy);
        curl_->easy_cleanup(a->easy);
        return true;
    });
    int running = 0;
    curl_->multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied out now because msg is no longer valid once its handle is removed from the multi
        // handle.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const std::unique_ptr<Active>& a) { return a->easy == easy; });
        if (it == transfers_.end()) continue;
        // Finish queries the easy handle and reads the error buffer, so it must run before the
        // clean-up and before the erase that destroys the Active.
        Finish(**it, code);
        curl_->multi_remove_handle(multi_, easy);
        curl_->easy_cleanup(easy);
        transfers_.erase(it);
    }
}

// ---- finishing -----------------------------------------------------------------------------

namespace {

std::string WithDetail(const char* what, const char* detail) {
    std::string s = what;
    if (detail && *detail) s += std::string(" (") + detail + ")";
    return s;
}

// Each byte is widened to uint32_t before shifting; as a plain int, a top byte of 0x80 or more
// would reach the sign bit. The bytes 00 00 02 80 give 640.
uint32_t Big32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint32_t Big16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Little16(const uint8_t* p) { return uint32_t{p[1]} << 8 | p[0]; }
int64_t Little32Signed(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
}

/// The pixel size a picture's header claims (PNG, JPEG, GIF, BMP); false for any other format or
/// a header that ends too soon.
bool HeaderSize(const std::string& body, int64_t& width, int64_t& height) {
    const auto* b = reinterpret_cast<const uint8_t*>(body.data());
    const size_t n = body.size();
    if (n >= 24 && body.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && body.compare(12, 4, "IHDR") == 0) {
        width = Big32(b + 16);
        height = Big32(b + 20);
        return true;
    }
    if (n >= 10 && (body.compare(0, 6, "GIF87a") == 0 || body.compare(0, 6, "GIF89a") == 0)) {
        width = Little16(b + 6);
        height = Little16(b + 8);
        return true;
    }
    if (n >= 26 && body.compare(0, 2, "BM") == 0) {
        width = Little32Signed(b + 18);
        height = Little32Signed(b + 22);
        // A negative BMP height means the rows are stored top-down. In 64 bits even the lowest
        // 32-bit value can be negated.
        if (height < 0) height = -height;
        return true;
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walk the segments to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
        for (size_t i = 2; i + 9 < n;) {
            if (b[i] != 0xFF) return false;
            const uint8_t marker = b[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                // After the marker come a two-byte length and one byte of sample precision, hence
                // the offsets 5 and 7. The last byte read is i + 8, which the loop condition keeps
                // inside the body.
                height = Big16(b + i + 5);
                width = Big16(b + i + 7);
                return true;
            }
            // The stored length counts its own two bytes but not the marker's two: a segment at 2
            // with length 16 puts the next one at 20. The step is at least 2, so the walk ends
            // even on a zero length.
            i += 2 + Big16(b + i + 2);
        }
    }
    return false;
}

void DecodePicture(WebTransfer& t) {
    int64_t width = 0, height = 0;
    if (!HeaderSize(t.body, width, height)) {
        t.Fail(WebError::BadImage, "bad image (not a PNG, JPEG, GIF or BMP picture)");
        return;
    }
    // Tested on the header alone, before SDL_image decodes anything, so a small file that claims
    // huge sides is turned down before pixels are allocated for it.
    if (width <= 0 || height <= 0 || width > WebRequest::kImageMaxSide || height > WebRequest::kImageMaxSide) {
        t.Fail(WebError::BadImage, "bad image (claims " + std::to_string(width) + "x" + std::to_string(height) +
                                       " pixels, more than " + std::to_string(WebRequest::kImageMaxSide) +
                                       " a side)");
        return;
    }
    // The stream reads t.body in place, so body must stay unchanged until the picture is loaded.
    // The 1 given to IMG_Load_RW makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(t.body.data(), static_cast<int>(t.body.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        t.Fail(WebError::BadImage, WithDetail("bad image", IMG_GetError()));
        return;
    }
    t.picture.width = rgba->w;
    t.picture.height = rgba->h;
    t.picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because pitch, the bytes from one surface row to the next,
        // can exceed width * 4, while picture.rgba is packed without gaps.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                  t.picture.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rgba->w * 4));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    t.body.clear();
    t.done = true;
}

}  // namespace

// Turns curl's result into the request's outcome: a curl error first, then the HTTP status, then
// the picture if one was asked for. Each path ends with done set, either here, in Fail or in
// DecodePicture.
void WebSystem::Finish(Active& active, int curlCode) {
    WebTransfer& t = *active.transfer;
    long status = 0;
    curl_->easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
    t.status = static_cast<int>(status);
    const auto code = static_cast<CURLcode>(curlCode);
    const char* detail = active.errorBuffer[0] ? active.errorBuffer : curl_->easy_strerror(code);
    switch (code) {
        case CURLE_OK: break;
        case CURLE_COULDNT_CONNECT: t.Fail(WebError::Refused, WithDetail("refused", detail)); return;
        case CURLE_OPERATION_TIMEDOUT: t.Fail(WebError::Timeout, WithDetail("timeout", detail)); return;
        case CURLE_FILESIZE_EXCEEDED:
            t.Fail(WebError::TooLarge, "too large (over " + std::to_string(t.maxBytes) + " bytes)");
            return;
        case CURLE_PARTIAL_FILE: t.Fail(WebError::Truncated, WithDetail("truncated", detail)); return;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: t.Fail(WebError::BadAddress, WithDetail("bad address", detail)); return;
        case CURLE_WRITE_ERROR:
            // A refused write means the cap was hit only if WriteBody set overCap; other write
            // errors are reported as network errors.
            if (t.overCap) {
                t.Fail(WebError::TooLarge, "too large (over " + std::to_string(t.maxBytes) + " bytes)");
                return;
            }
            [[fallthrough]];
        default: t.Fail(WebError::Network, WithDetail("network error", detail)); return;
    }
    // Redirects have been followed already, so this is the last response's status. Only 200 counts
    // as success; 204 or 304 fails too.
    if (t.status != 200) {
        t.Fail(WebError::HttpStatus, "HTTP status " + std::to_string(t.status));
        return;
    }
    if (t.image) {
        DecodePicture(t);
        return;
    }
    t.done = true;
}

}  // namespace platform
