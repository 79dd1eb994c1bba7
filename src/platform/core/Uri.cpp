/*
 * Percent-encodes text one byte at a time, so a multi-byte UTF-8 character becomes several %XX
 * groups.
 */
#include "platform/core/Uri.h"

namespace platform {

std::string Uri::EscapeDataString(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits, then low four: a space, 0x20, gives %20. The unsigned c keeps both
            // indexes within 0..15.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
