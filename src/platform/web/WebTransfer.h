#pragma once
// The state of one request, shared by the handle the game holds and the WebSystem that drives it.
// Internal to src/platform/web.
#include <cstddef>
#include <string>

#include "platform/web/WebRequest.h"

namespace platform {

class WebTransfer {
public:
    std::string url;
    bool image = false;
    size_t maxBytes = 0;

    bool done = false;
    /// The handle went away: the system drops the transfer at its next poll.
    bool abandoned = false;
    /// The body passed maxBytes; the write was refused, which ends the transfer.
    bool overCap = false;
    WebError error = WebError::None;
    std::string errorText;
    int status = 0;
    std::string body;
    WebImage picture;

    /// Ends the transfer with a failure.
    void Fail(WebError why, std::string text) {
        done = true;
        error = why;
        errorText = std::move(text);
        body.clear();
    }
};

}  // namespace platform
