// Sections: numbers | writing | reading.
#include "progress/LevelContainer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace railsite {

namespace {

// ---- numbers ---------------------------------------------------------------------------------
// XML Schema's lexical forms, independent of the locale: INF, -INF and NaN for the special floats.

std::string FloatText(float v) {
    // Handled before FormatFloat, so the text is one of the three spellings that ReadFloat matches
    // and the value survives a save and a load.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    return platform::FormatFloat(v);
}

// Returns a view into the caller's characters, valid only while they live. "  12\n" gives "12",
// and blank text gives an empty view, which the number readers refuse.
std::string_view Trimmed(std::string_view s) {
    const char* space = " \t\r\n";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// The common exit for errors found here. `source` is the quoted path, or the word "text" when
// there is no file. Being noreturn, it lets callers continue after a check without an else branch.
[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw LevelFileError("level list " + source + ": " + what);
}

float ReadFloat(const pugi::xml_node& node, const std::string& source) {
    std::string_view text = Trimmed(node.text().get());
    if (text == "INF") return INFINITY;
    if (text == "-INF") return -INFINITY;
    if (text == "NaN") return NAN;
    // from_chars takes a leading minus but no plus, while the schema allows both. "+1.5" therefore
    // reads as 1.5. "+INF" has already missed the special names above, so it loses its sign here
    // and is refused below.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    float v = 0.0f;
    // Parsing has to reach the end of the text: "1.5x" yields 1.5 but stops at the x and is
    // refused. A value beyond the float range, such as 1e99, is reported through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also takes "inf" and "nan", which the schema spells differently.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || std::isnan(v) || std::isinf(v))
        Fail(source, "<" + std::string(node.name()) + "> holds '" + std::string(text) + "', not a float");
    return v;
}

// Follows ReadFloat without the special names. "7.0" is refused because parsing stops at the dot,
// 2147483648 because it does not fit an int, and an empty element because there are no digits.
int ReadInt(const pugi::xml_node& node, const std::string& source) {
    std::string_view text = Trimmed(node.text().get());
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        Fail(source, "<" + std::string(node.name()) + "> holds '" + std::string(text) + "', not a 32-bit integer");
    return v;
}

// Builds the list from a parsed document. An absent element keeps the default from Level, so a
// record without a StartPosition sits at 0, 0, 0, but an element that is present and empty is an
// error. Without a <Levels> element the loop has nothing to visit and the list is empty.
LevelContainer Read(const pugi::xml_document& doc, const std::string& source) {
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "LevelContainer") != 0)
        Fail(source, std::string("the root element is <") + root.name() + ">, not <LevelContainer>");
    LevelContainer container;
    // Elements the format does not know are passed over, as the format's readers always did.
    for (pugi::xml_node level : root.child("Levels").children("Level")) {
        Level l;
        if (pugi::xml_node p = level.child("StartPosition")) {
            if (pugi::xml_node x = p.child("x")) l.StartPosition.x = ReadFloat(x, source);
            if (pugi::xml_node y = p.child("y")) l.StartPosition.y = ReadFloat(y, source);
            if (pugi::xml_node z = p.child("z")) l.StartPosition.z = ReadFloat(z, source);
        }
        if (pugi::xml_node d = level.child("DifficultyFactor")) l.DifficultyFactor = ReadInt(d, source);
        container.Levels.push_back(l);
    }
    return container;
}

// Has to run before Read, because pugixml can keep the part of the tree it parsed before the
// error, which would pass for a shorter list.
void Check(const pugi::xml_parse_result& result, const std::string& source) {
    if (!result) Fail(source, std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " +
                                  result.description());
}

}  // namespace

// ---- writing ---------------------------------------------------------------------------------

std::string LevelContainer::ToText() const {
    pugi::xml_document doc;
    // Added by hand so that it names the encoding; pugixml writes a plain declaration of its own
    // only when the document has none.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    // Both outer elements are made even for an empty list, so the text still has the root that
    // Read demands.
    pugi::xml_node levels = doc.append_child("LevelContainer").append_child("Levels");
    for (const Level& l : Levels) {
        pugi::xml_node level = levels.append_child("Level");
        pugi::xml_node p = level.append_child("StartPosition");
        // The temporary string lives until the end of the statement, which is enough because
        // pugixml copies the characters.
        p.append_child("x").text() = FloatText(l.StartPosition.x).c_str();
        p.append_child("y").text() = FloatText(l.StartPosition.y).c_str();
        p.append_child("z").text() = FloatText(l.StartPosition.z).c_str();
        level.append_child("DifficultyFactor").text() = std::to_string(l.DifficultyFactor).c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void LevelContainer::Save(const std::string& path) const {
    const std::string source = "'" + path + "'";
    const std::string text = ToText();
    // Lies in the same directory as the target, so the rename stays within one file system and can
    // replace the file in one step. The process id keeps two processes saving the same path out of
    // each other's way: "a.xml" in process 412 becomes "a.xml.saving-412".
    const std::string temp = path + ".saving-" + std::to_string(::getpid());
    // O_TRUNC clears a leftover of the same name from an interrupted save.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(source, std::string("cannot be written: ") + std::strerror(errno));
    // Holds the first step that failed and stops the later ones, apart from close. The cause is
    // copied at once because close and unlink may overwrite errno.
    const char* failure = nullptr;
    int cause = 0;
    // write may take fewer bytes than asked. If 600 of 1000 go out, the next round asks for the
    // remaining 400 from offset 600.
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal arrived before anything was written, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = "cannot be written";
            // A result of 0 sets no errno, so it is reported as a full disk; leaving the loop also
            // keeps it from spinning.
            cause = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // On disk before it takes the old file's place, so a crash leaves one whole file or the other.
    if (!failure && ::fsync(fd) != 0) failure = "cannot be written", cause = errno;
    // Closes after a failure too, so the descriptor does not leak. It comes before the rename
    // because close can still report a write error.
    if (::close(fd) != 0 && !failure) failure = "cannot be written", cause = errno;
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = "cannot be replaced", cause = errno;
    if (failure) {
        ::unlink(temp.c_str());
        Fail(source, std::string(failure) + ": " + std::strerror(cause));
    }
}

// ---- reading ---------------------------------------------------------------------------------

LevelContainer LevelContainer::Load(const std::string& path) {
    const std::string source = "'" + path + "'";
    // Binary mode hands the bytes to the parser unchanged, so the offset in an error message
    // matches the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(source, std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    pugi::xml_document doc;
    const std::string s = text.str();
    // An empty file arrives here as an empty string and is refused, as it has no root element.
    Check(doc.load_buffer(s.data(), s.size()), source);
    return Read(doc, source);
}

LevelContainer LevelContainer::LoadFromText(std::string_view text) {
    pugi::xml_document doc;
    // The length is passed along, so the view needs no terminating null.
    Check(doc.load_buffer(text.data(), text.size()), "text");
    return Read(doc, "text");
}

}  // namespace railsite
