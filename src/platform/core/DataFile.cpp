/*
 * Loads a file whole through plain POSIX calls and checks names and paths that come from data.
 * Read turns away directories and oversized regular files by their status, then pulls chunks and
 * tests both limits before each one is appended. After a failure the text may still hold earlier
 * chunks. Read does not check the path's form, so the name checks are a separate step for its
 * caller.
 */
#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool DataFile::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        // The unsigned type matters: bytes from 0x80 up, as in UTF-8 names, would be negative in a
        // signed char and fail the first test.
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

bool DataFile::IsPlainPath(std::string_view path) {
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        // For "ui/coin" this checks "ui", then "coin". A leading, doubled or trailing slash yields
        // an empty piece, which is refused.
        if (!IsPlainName(path.substr(start, slash == std::string_view::npos ? slash : slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string DataFile::SizeText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    // Only whole multiples are shortened, so the text is exact: 1572864 stays "1572864 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool DataFile::Read(const std::string& path, const Limits& limits, std::string& text, std::string& error,
                    int* errorLine) {
    text.clear();
    // The standard streams report read errors by throwing from deep inside the parsers that pull
    // from them (a directory opens fine and fails on the first read); plain reads say it here.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "is a directory, not a file";
        return false;
    }
    const std::string tooLarge = "is larger than " + SizeText(limits.maxBytes);
    if (S_ISREG(st.st_mode)) {
        if (static_cast<unsigned long long>(st.st_size) > limits.maxBytes) {
            error = tooLarge;
            return false;
        }
        text.reserve(static_cast<size_t>(st.st_size));
    }

    size_t lineLength = 0;
    int line = 1;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal cut the call short before any data came; nothing is lost by asking again.
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        // Needed even after the check above: pipes and devices skip it, and a regular file can
        // grow while it is read.
        if (text.size() + static_cast<size_t>(n) > limits.maxBytes) {
            error = tooLarge;
            return false;
        }
        if (limits.maxLineBytes > 0) {
            const char* p = buffer;
            const char* end = buffer + n;
            while (p < end) {
                const char* newline =
                    static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                // The length carries over between chunks: a 100000-byte line may count 65536 here
                // and 34464 in the next round.
                lineLength += static_cast<size_t>((newline ? newline : end) - p);
                if (lineLength > limits.maxLineBytes) {
                    error = "the line is longer than " + SizeText(limits.maxLineBytes);
                    if (errorLine) *errorLine = line;
                    return false;
                }
                if (!newline) break;
                lineLength = 0;
                ++line;
                p = newline + 1;
            }
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace platform
