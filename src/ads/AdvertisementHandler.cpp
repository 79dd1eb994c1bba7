// Sections: instance | vocabularies | file and server names | local sources | server fetches |
// reading XML (parse, numbers, stops) | applying a settings document | applying the brands
// document | built-in document.
#include "ads/AdvertisementHandler.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <type_traits>
#include <unistd.h>

#include "ads/AdInitializer.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/web/WebRequest.h"
#include "progress/TULKSettings.h"

namespace railsite {

using platform::Debug;

namespace {

/// Application of a document stops here (the publisher's file has a fault at `node`).
struct DocumentStopError {
    std::string reason;
    std::ptrdiff_t offset;
};

[[noreturn]] void Stop(pugi::xml_node at, std::string reason) { throw DocumentStopError{std::move(reason), at.offset_debug()}; }

const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

// ---- instance ------------------------------------------------------------------------------

AdvertisementHandler::AdvertisementHandler() : PersistanceStoragePath(platform::Application::persistentDataPath) {}

AdvertisementHandler* AdvertisementHandler::GetInstance() {
    if (!instance) {
        Debug::Log("Creating Ads Handler Instance");
        auto made = std::make_unique<AdvertisementHandler>();
        if (made->ReadLocalSources()) instance = std::move(made);
    }
    Debug::Log("returning instance");
    return instance.get();
}

void AdvertisementHandler::ResetClassState() {
    instance.reset();
    settingsServerOverride.reset();
}

AdvertisementEvent* AdvertisementHandler::GetAdvertisementEventWithType(AdvertisementEventType type) {
    for (AdvertisementEvent& e : AdEvents) {
        if (e.DefinedName == type) return &e;
    }
    return nullptr;
}

AdvertisementType AdvertisementHandler::GetAdTypeToShowAtAdEvent(AdvertisementEventType type) {
    const std::string name(ToString(type));
    Debug::Log("Get Ad Type " + name);
    AdvertisementEvent* event = GetAdvertisementEventWithType(type);
    if (!event) {
        Debug::Log("No Ad Event With Type " + name + " Added. Please Ad One(If Required)");
        return AdvertisementType::NONE;
    }
    return event->GetRandomAdTypeShownThisTime();
}

bool AdvertisementHandler::TestExistanceIconAdAtAdEvent(AdvertisementEventType type) {
    AdvertisementEvent* event = GetAdvertisementEventWithType(type);
    return event && event->TestExistenceOfAdvertisement(AdvertisementType::IconAd);
}

// ---- vocabularies --------------------------------------------------------------------------

namespace {

template <class Word>
Word Load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

/// The bytes of `a` and `b` (`n` each, at least one word) differ where the result has bits set
/// outside `ignore` (a byte pattern repeated in every byte of the word). Compared a word at a
/// time, the last word overlapping the one before.
template <class Word>
Word Differences(const char* a, const char* b, size_t n, Word ignore) {
    constexpr size_t w = sizeof(Word);
    Word diff = (Load<Word>(a + n - w) ^ Load<Word>(b + n - w)) & ~ignore;
    for (size_t i = 0; i + w < n; i += w) diff |= (Load<Word>(a + i) ^ Load<Word>(b + i)) & ~ignore;
    return diff;
}

/// ASCII letter case folded. The vocabularies are plain English words of letters only, so ignoring
/// the bit that tells lower case from upper in every byte is the whole folding: no other character
/// can then match a letter.
bool EqualsLower(std::string_view name, std::string_view lower) {
    const size_t n = lower.size();
    if (name.size() != n) return false;
    if (n >= sizeof(uint64_t)) return Differences<uint64_t>(name.data(), lower.data(), n, 0x2020202020202020u) == 0;
    if (n >= sizeof(uint32_t)) return Differences<uint32_t>(name.data(), lower.data(), n, 0x20202020u) == 0;
    for (size_t i = 0; i < n; ++i) {
        if ((name[i] | 0x20) != lower[i]) return false;
    }
    return true;
}

}  // namespace

AdvertisementEventType AdvertisementHandler::GetAdEventType(std::string_view AdEventName) {
    static constexpr std::pair<std::string_view, AdvertisementEventType> names[] = {
        {"gamestart", AdvertisementEventType::GameStart},
        {"playbuttonpress", AdvertisementEventType::PlayButtonPress},
        {"selectionscene", AdvertisementEventType::SelectionScene},
        {"gameplaystart", AdvertisementEventType::GameplayStart},
        {"gamepause", AdvertisementEventType::GamePause},
        {"gamecomplete", AdvertisementEventType::GameComplete},
        {"gamefail", AdvertisementEventType::GameFail},
        {"gameplayhome", AdvertisementEventType::GameplayHome},
        {"mainmenuexitdialogue", AdvertisementEventType::MainMenuExitDialogue},
        {"gameplayexitdialogue", AdvertisementEventType::GameplayExitDialogue},
    };
    for (const auto& [name, type] : names) {
        if (EqualsLower(AdEventName, name)) return type;
    }
    return AdvertisementEventType::Default;
}

AdvertisementType AdvertisementHandler::GetAdType(std::string_view AdName) {
    static constexpr std::pair<std::string_view, AdvertisementType> names[] = {
        {"none", AdvertisementType::NONE},         {"admob", AdvertisementType::Admob},
        {"chartboost", AdvertisementType::Chartboost}, {"tovrelad", AdvertisementType::TovrelAd},
        {"applovin", AdvertisementType::AppLovin}, {"adcolony", AdvertisementType::AdColony},
        {"vungle", AdvertisementType::Vungle},     {"iconad", AdvertisementType::IconAd},
    };
    for (const auto& [name, type] : names) {
        if (EqualsLower(AdName, name)) return type;
    }
    return AdvertisementType::Admob;
}

// ---- file and server names -----------------------------------------------------------------

std::string AdvertisementHandler::GetAdSettingsPersistanceSotorageLocalFilePath() const {
    return PersistanceStoragePath + "/" + TULKSettings::getANDROID_PACKAGE() + ".xml";
}

std::string AdvertisementHandler::GetAdSettingsAssetsFilePath() const {
    return platform::Application::dataPath + "/TULKAds/ManualXML/" + TULKSettings::getANDROID_PACKAGE() + ".xml";
}

std::string AdvertisementHandler::ServerBase() {
    std::string base = settingsServerOverride ? *settingsServerOverride : TULKSettings::getSETTINGS_SERVER_URL();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string AdvertisementHandler::ServerAddress(const std::string& document) const {
    // Names from the settings enter the path as one encoded segment each, so a "/" or "?" in a
    // package or brand name cannot point the request at another document.
    return ServerBase() + "/advertisement_settings/" + platform::WebRequest::EscapePathSegment(document) + ".xml";
}

platform::WebRequest AdvertisementHandler::RequestDocument(const std::string& document) const {
    if (ServerBase().empty()) return platform::WebRequest();
    return platform::WebRequest::Get(ServerAddress(document));
}

// ---- local sources -------------------------------------------------------------------------

bool AdvertisementHandler::LoadLocalFile(const std::string& path, pugi::xml_document& document, std::string& text,
                                         std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    AdsDocumentStop error;
    if (!ParseDocument(text, document, error)) {
        why = "line " + std::to_string(LineOf(text, error.offset)) + ": " + error.reason;
        return false;
    }
    return true;
}

bool AdvertisementHandler::ReadLocalSources() {
    Debug::Log("Advertisement Handler Constructor");
    pugi::xml_document document;
    std::string text, why;
    const std::string local = GetAdSettingsPersistanceSotorageLocalFilePath();
    Debug::Log("Trying to Read Persistance Storage " + local);
    if (LoadLocalFile(local, document, text, why)) {
        Debug::Log("Read File Done");
    } else {
        Debug::Log("'" + local + "' " + why);
        Debug::LogError("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
        const std::string assets = GetAdSettingsAssetsFilePath();
        Debug::Log("Trying to Read " + assets);
        if (LoadLocalFile(assets, document, text, why)) {
            WriteLocalCopy(text);
            Debug::Log("Read File Done");
        } else {
            Debug::Log("'" + assets + "' " + why);
            Debug::LogError("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage");
            WriteLocalCopy(GetFileXMLData());
            // This run goes without events; the next start reads the built-in text back.
            document.reset();
            text.clear();
        }
    }
    Debug::Log("Offline File With Data is :( Still Working");
    if (!LoadAdsSettingsFromXMLDocument(document)) {
        Debug::LogError("the local ad settings document stops at line " + std::to_string(LineOf(text, lastStop_.offset)) +
                        ": " + lastStop_.reason);
        return false;
    }
    Debug::Log("Loading Of All Files Done");
    return true;
}

bool AdvertisementHandler::WriteLocalCopy(const std::string& text) {
    // Written beside the old copy and renamed over it: a crash or a full disk mid-write leaves the
    // last good document in place for the next start.
    const std::string path = GetAdSettingsPersistanceSotorageLocalFilePath();
    const std::string part = path + ".part";
    std::error_code ec;
    std::filesystem::create_directories(PersistanceStoragePath, ec);
    FILE* f = std::fopen(part.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              ::fsync(::fileno(f)) == 0;
    const int writeErrno = errno;
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(part.c_str(), path.c_str()) == 0) return true;
    Debug::LogError("cannot write the ad settings file '" + path + "': " + std::strerror(ok ? errno : writeErrno) +
                    "; the previous copy stays");
    std::remove(part.c_str());
    return false;
}

bool AdvertisementHandler::ReplaceLocalXMLFileWithFileData(const std::string& serverdata) {
    Debug::Log("File write Start");
    if (!WriteLocalCopy(serverdata)) return false;
    Debug::Log("File written.");
    return true;
}

bool AdvertisementHandler::ReadFileFromXMLData(const std::string& data) {
    pugi::xml_document document;
    AdsDocumentStop error;
    if (!ParseDocument(data, document, error)) {
        Debug::LogError("the server's ad settings document is not XML (line " +
                        std::to_string(LineOf(data, error.offset)) + ": " + error.reason + "); the local copy stays");
        return false;
    }
    if (!LoadAdsSettingsFromXMLDocument(document)) {
        Debug::LogError("the server's ad settings document stops at line " +
                        std::to_string(LineOf(data, lastStop_.offset)) + ": " + lastStop_.reason +
                        "; the local copy stays");
        return false;
    }
    // Applied: a copy that could not be written is already reported, and the run goes on with it.
    ReplaceLocalXMLFileWithFileData(data);
    return true;
}

// ---- server fetches ------------------------------------------------------------------------

namespace {

void LogRequestFailure(const platform::WebRequest& request) {
    if (request.url().empty()) {
        // Running without a server is a configuration, not a fault.
        Debug::Log("no settings server address is set (--settings-server, SETTINGS_SERVER_URL): nothing is requested");
        return;
    }
    Debug::LogWarning("request for '" + request.url() + "' failed: " + request.errorText());
}

}  // namespace

platform::Coroutine AdvertisementHandler::LoadAdvertisementSettingsOnline() {
    Debug::Log("Requesting For Online File");
    platform::WebRequest byPackage = RequestDocument(TULKSettings::getANDROID_PACKAGE());
    co_await byPackage;
    std::string data;
    if (byPackage.Succeeded()) {
        Debug::Log("Tring To Read From" + byPackage.url());
        data = byPackage.text();
        Debug::Log(data);
    } else {
        LogRequestFailure(byPackage);
        const std::string fallback = ServerAddress("Default_" + AdInitializer::SelectedBrand.BrandName);
        Debug::Log("No Ads File With Package Name Found  Trying To Read Default XML File With Path " + fallback);
        platform::WebRequest byBrand = RequestDocument("Default_" + AdInitializer::SelectedBrand.BrandName);
        co_await byBrand;
        if (!byBrand.Succeeded()) {
            LogRequestFailure(byBrand);
            Debug::LogError("Error Retrieving Server Ads File");
            AdInitializer::AdFileDidLoaded();
            co_return;
        }
        data = byBrand.text();
        Debug::Log(data);
    }
    // A document that does not apply ends the start-up here: the ad networks wait for a good one.
    if (!ReadFileFromXMLData(data)) co_return;
    AdInitializer::AdFileDidLoaded();
}

platform::Coroutine AdvertisementHandler::GetBrandDetailOnline(std::string brandName) {
    platform::WebRequest request = RequestDocument("ApplicationBrands");
    co_await request;
    if (request.Succeeded()) {
        pugi::xml_document document;
        AdsDocumentStop error;
        const std::string& text = request.text();
        if (!ParseDocument(text, document, error)) {
            Debug::LogWarning("Error Reading Brand File Online");
            Debug::LogWarning("the brands document is not XML (line " + std::to_string(LineOf(text, error.offset)) +
                              ": " + error.reason + ")");
        } else if (!LoadBrandSettingsFromXMLDocument(document, brandName)) {
            Debug::LogWarning("Error Reading Brand File Online");
            Debug::LogWarning("the brands document stops at line " + std::to_string(LineOf(text, lastStop_.offset)) +
                              ": " + lastStop_.reason);
        }
    } else {
        LogRequestFailure(request);
        Debug::LogWarning("Error Reading Brand File Online");
    }
    // The brands document is shared by every application of the publisher: a bad one must not keep
    // this one's ads from starting, so the facade goes on in every case.
    AdInitializer::InitializeAndLoadAllAds();
}

// ---- reading XML ---------------------------------------------------------------------------

namespace {

/// Visits every element in document order until `visit` returns false. The library's own walk
/// runs without recursion, so a deeply nested document cannot exhaust the stack, and it moves from
/// node to node inside the library: one call per node instead of one per step.
template <class Visit>
void WalkElements(const pugi::xml_document& document, Visit&& visit) {
    struct Walker final : pugi::xml_tree_walker {
        Visit& visit;
        explicit Walker(Visit& v) : visit(v) {}
        bool for_each(pugi::xml_node& n) override { return n.type() != pugi::node_element || visit(n); }
    } walker(visit);
    const_cast<pugi::xml_document&>(document).traverse(walker);
}

}  // namespace

bool AdvertisementHandler::ParseDocument(const std::string& text, pugi::xml_document& document,
                                         AdsDocumentStop& error) {
    document.reset();
    // As a fragment, text outside the root element stays in the tree, where the checks below see it.
    const unsigned flags = pugi::parse_default | pugi::parse_comments | pugi::parse_fragment;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
    error = {};
    if (!result) {
        error = {true, result.description(), result.offset};
        return false;
    }
    // What the parser lets through but well-formed XML does not have: no root or several, text
    // beside the root, an attribute given twice.
    int roots = 0;
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) ++roots;
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            error = {true, "text outside the root element", n.offset_debug()};
            return false;
        }
    }
    if (roots != 1) {
        error = {true, roots == 0 ? "no root element" : "more than one root element", 0};
        return false;
    }
    WalkElements(document, [&](pugi::xml_node n) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                if (std::strcmp(a.name(), b.name()) == 0) {
                    error = {true, std::string("attribute '") + a.name() + "' given twice", n.offset_debug()};
                    return false;
                }
            }
        }
        return true;
    });
    return !error.stopped;
}

int AdvertisementHandler::LineOf(std::string_view text, std::ptrdiff_t offset) {
    const size_t end = std::min(text.size(), static_cast<size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    int line = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

namespace {

// Lines and reasons are joined from parts: string literals, and views of the document's texts. A
// part given as an array is a literal (all of it but the final NUL): the compiler knows its length,
// and copying it costs no call.
template <class Part>
std::string_view PartView(const Part& part) {
    if constexpr (std::is_array_v<Part>) {
        return {part, std::extent_v<Part> - 1};
    } else {
        return std::string_view(part);
    }
}

char* Put(char* at, std::string_view part) {
    if (!part.empty()) std::memcpy(at, part.data(), part.size());
    return at + part.size();
}

/// Puts `parts` end to end in `out`.
template <class... Parts>
void Join(std::string& out, const Parts&... parts) {
    out.resize((PartView(parts).size() + ...));
    char* at = out.data();
    ((at = Put(at, PartView(parts))), ...);
}

/// Writes one log line joined from `parts`: applying a document writes dozens, nearly all short
/// enough to be put together on the stack.
template <class... Parts>
void LogJoined(const Parts&... parts) {
    char line[512];
    const size_t size = (PartView(parts).size() + ...);
    if (size > sizeof line) {
        std::string longer;
        Join(longer, parts...);
        Debug::Log(longer);
        return;
    }
    char* at = line;
    ((at = Put(at, PartView(parts))), ...);
    Debug::Log(std::string_view(line, size));
}

/// The text of a stop's reason, joined from `parts`.
template <class... Parts>
std::string Joined(const Parts&... parts) {
    std::string out;
    Join(out, parts...);
    return out;
}

/// A whole number as text for a log line, without a string of its own.
class Decimal {
public:
    explicit Decimal(int value)
        : size_(static_cast<size_t>(std::to_chars(digits_, std::end(digits_), value).ptr - digits_)) {}
    std::string_view view() const { return {digits_, size_}; }

private:
    char digits_[12];  // "-2147483648" and room to spare
    size_t size_;
};

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

/// A whole number as the documents write them: optional sign, digits, spaces around.
bool ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

/// A decimal number with a point, whatever the machine's locale.
bool ParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

/// The Value attribute's text; empty when `n` or its attribute is absent.
const char* Value(pugi::xml_node n) { return n.attribute("Value").value(); }

const char* RequiredName(pugi::xml_node element) {
    const pugi::xml_attribute a = element.attribute("Name");
    const char* name = a.value();
    // Only an empty value may be a missing attribute: the question costs a call, and names are
    // rarely empty.
    if (!*name && !a) Stop(element, Joined("'", element.name(), "' has no Name"));
    return name;
}

/// `text` is exactly the literal `tag`. Names are short and compared often: with the length known
/// on both sides the bytes are compared a word at a time, in line.
template <size_t N>
bool Is(std::string_view text, const char (&tag)[N]) {
    constexpr size_t n = N - 1;
    if (text.size() != n) return false;
    if constexpr (n >= sizeof(uint64_t)) {
        return Differences<uint64_t>(text.data(), tag, n, 0) == 0;
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (text[i] != tag[i]) return false;
        }
        return true;
    }
}

/// The document's nodes in document order, each with its kind, name and depth, read from the
/// library in one walk. Application moves through the tree on this table and reads names in place,
/// where the document holds them: it runs at each start and again when the server's document
/// arrives, and a call into the library for every step, or a copy of every name it looks at, would
/// cost more than the parse itself.
class NodeTable {
public:
    struct Entry {
        pugi::xml_node node;
        /// Empty for text and comments, which have none.
        std::string_view name;
        pugi::xml_node_type type;
        /// 0 for the nodes at the top of the document.
        uint32_t depth;
        /// One past the last entry of the node's subtree: where its next sibling, if any, stands.
        size_t end;
    };

    /// Reads the whole document; `onElement(entry, name)` sees each element as it is read.
    template <class OnElement>
    NodeTable(const pugi::xml_document& document, OnElement&& onElement) {
        // The library's own walk runs without recursion, so a deeply nested document cannot
        // exhaust the stack.
        struct Walker final : pugi::xml_tree_walker {
            std::vector<Entry>& entries;
            OnElement& onElement;
            Walker(std::vector<Entry>& e, OnElement& on) : entries(e), onElement(on) {}

            bool for_each(pugi::xml_node& n) override {
                const pugi::xml_node_type type = n.type();
                const bool named =
                    type != pugi::node_pcdata && type != pugi::node_cdata && type != pugi::node_comment;
                const std::string_view name = named ? std::string_view(n.name()) : std::string_view();
                if (type == pugi::node_element) onElement(entries.size(), name);
                entries.push_back({n, name, type, static_cast<uint32_t>(depth()), 0});
                return true;
            }
        };
        entries_.reserve(256);
        Walker walker(entries_, onElement);
        const_cast<pugi::xml_document&>(document).traverse(walker);
        // A subtree ends where the next entry at its depth or above begins. Known for every entry,
        // it takes a step from a child to its next sibling, however large the child's subtree: a
        // long chain of nested elements costs no more than the same elements side by side. From
        // the back, each entry finds its end by stepping over its children's subtrees.
        for (size_t i = entries_.size(); i-- > 0;) {
            size_t end = i + 1;
            while (end < entries_.size() && entries_[end].depth > entries_[i].depth) end = entries_[end].end;
            entries_[i].end = end;
        }
    }

    const Entry& operator[](size_t i) const { return entries_[i]; }
    size_t size() const { return entries_.size(); }
    /// The indices of the children of entry `parent`, in order.
    class Children {
    public:
        struct Iterator {
            const NodeTable* table;
            size_t at;
            size_t operator*() const { return at; }
            Iterator& operator++() {
                at = (*table)[at].end;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at != other.at; }
        };
        Children(const NodeTable& table, size_t parent) : table_(table), parent_(parent) {}
        Iterator begin() const { return {&table_, parent_ + 1}; }
        Iterator end() const { return {&table_, table_[parent_].end}; }

    private:
        const NodeTable& table_;
        size_t parent_;
    };
    Children ChildrenOf(size_t parent) const { return {*this, parent}; }

    static constexpr size_t npos = static_cast<size_t>(-1);
    /// The first child of `parent` named `name` (of any kind, as the library's child() finds it);
    /// npos when there is none.
    template <size_t N>
    size_t ChildNamed(size_t parent, const char (&name)[N]) const {
        for (size_t c : ChildrenOf(parent)) {
            if (Is(entries_[c].name, name)) return c;
        }
        return npos;
    }

private:
    std::vector<Entry> entries_;
};

template <size_t N>
bool Named(const NodeTable::Entry& e, const char (&name)[N]) {
    return e.type == pugi::node_element && Is(e.name, name);
}

bool IsText(const NodeTable::Entry& e) { return e.type == pugi::node_pcdata || e.type == pugi::node_cdata; }

/// All text under entry `i`, in document order (comments left out). Nearly always the one piece of
/// text of its only child, returned where it lies; only text in several pieces (around a comment,
/// CDATA or a child element) is joined, in `joined`.
std::string_view TextUnder(const NodeTable& table, size_t i, std::string& joined) {
    const size_t first = i + 1, end = table[i].end;
    if (first == end) return {};
    if (table[first].end == end && IsText(table[first])) return table[first].node.value();
    joined.clear();
    for (size_t n = first; n < end; ++n) {
        if (IsText(table[n])) joined += table[n].node.value();
    }
    return joined;
}

/// The text under an entry, held for as long as the object lives.
class InnerText {
public:
    InnerText(const NodeTable& table, size_t i) : text_(TextUnder(table, i, joined_)) {}
    InnerText(const InnerText&) = delete;
    InnerText& operator=(const InnerText&) = delete;

    std::string_view view() const { return text_; }

private:
    std::string joined_;
    std::string_view text_;
};

/// The Value attribute of the first child of `parent` named `name`; empty when there is none.
template <size_t N>
const char* ChildValue(const NodeTable& table, size_t parent, const char (&name)[N]) {
    const size_t c = table.ChildNamed(parent, name);
    return c == NodeTable::npos ? "" : Value(table[c].node);
}

/// Only element children belong inside entry `parent`: a comment or text there stops the
/// application. Returns the number of children.
size_t RequireOnlyElements(const NodeTable& table, size_t parent) {
    size_t count = 0;
    for (size_t c : table.ChildrenOf(parent)) {
        ++count;
        if (table[c].type == pugi::node_element) continue;
        const pugi::xml_node p = table[parent].node, node = table[c].node;
        if (table[c].type == pugi::node_comment) Stop(node, Joined("a comment inside '", p.name(), "'"));
        Stop(node, Joined("text '", Trim(node.value()).substr(0, 40), "' inside '", p.name(), "'"));
    }
    return count;
}

template <size_t N>
size_t RequiredChild(const NodeTable& table, size_t parent, const char (&name)[N]) {
    const size_t c = table.ChildNamed(parent, name);
    if (c == NodeTable::npos) Stop(table[parent].node, Joined("'", table[parent].name, "' has no ", name));
    return c;
}

/// The kinds of element application reads, and None for all others.
enum class Section {
    None, BrandName, ShowDelay, Icons, Advertisement, FailureStack, Ids, Update, Information, Privacy
};
constexpr size_t kSections = static_cast<size_t>(Section::Privacy) + 1;

Section SectionOf(std::string_view name) {
    // Most elements of a document are none of these: their length alone tells.
    constexpr uint32_t kLengths = 1u << 11 | 1u << 12 | 1u << 13 | 1u << 15 | 1u << 16 | 1u << 18 | 1u << 19 |
                                  1u << 20 | 1u << 21;
    if (name.size() >= 32 || !(kLengths >> name.size() & 1u)) return Section::None;
    switch (name.size()) {
        case 13: return Is(name, "Advertisement") ? Section::Advertisement : Section::None;
        case 12: return Is(name, "FailureStack") ? Section::FailureStack : Section::None;
        case 16: return Is(name, "AdvertisementIDs") ? Section::Ids : Section::None;
        case 20: return Is(name, "ApplicationBrandName") ? Section::BrandName : Section::None;
        case 11: return Is(name, "AdShowDelay") ? Section::ShowDelay : Section::None;
        case 18: return Is(name, "AdvertisementIcons") ? Section::Icons : Section::None;
        case 21: return Is(name, "UpdateVersionDialogue") ? Section::Update : Section::None;
        case 19: return Is(name, "InformationDialogue") ? Section::Information : Section::None;
        case 15: return Is(name, "PrivacyDialogue") ? Section::Privacy : Section::None;
        default: return Section::None;
    }
}

/// The elements application reads, wherever they stand, by section and in document order.
class DocumentIndex {
public:
    /// Notes `entry` when it is an element application reads.
    void Note(size_t entry, std::string_view name) {
        const Section section = SectionOf(name);
        if (section != Section::None) found_.push_back({section, entry});
    }

    /// Lays the noted elements out section by section, each in document order, so that reading one
    /// section walks only its own elements. Call once, after the last Note.
    void Close() {
        for (const Found& f : found_) ++start_[static_cast<size_t>(f.section) + 1];
        for (size_t s = 1; s <= kSections; ++s) start_[s] += start_[s - 1];
        entries_.resize(found_.size());
        std::array<size_t, kSections> next;
        std::copy_n(start_.begin(), kSections, next.begin());
        for (const Found& f : found_) entries_[next[static_cast<size_t>(f.section)]++] = f.entry;
    }

    /// The table entries of the elements of `section`, in document order.
    std::span<const size_t> Of(Section section) const {
        const size_t s = static_cast<size_t>(section);
        return {entries_.data() + start_[s], start_[s + 1] - start_[s]};
    }
    /// The entry of the first element of `section`; npos when there is none.
    size_t First(Section section) const { return Of(section).empty() ? NodeTable::npos : Of(section).front(); }
    bool Has(Section section) const { return !Of(section).empty(); }

private:
    struct Found {
        Section section;
        size_t entry;
    };
    std::vector<Found> found_;
    std::array<size_t, kSections + 1> start_{};
    std::vector<size_t> entries_;
};

}  // namespace

std::vector<pugi::xml_node> AdvertisementHandler::FindElements(const pugi::xml_document& document,
                                                               std::string_view name) {
    std::vector<pugi::xml_node> found;
    WalkElements(document, [&](pugi::xml_node n) {
        if (name == n.name()) found.push_back(n);
        return true;
    });
    return found;
}

// ---- applying a settings document ------------------------------------------------------------

bool AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const pugi::xml_document& document) {
    lastStop_ = {};
    try {
        ApplyDocument(document);
        return true;
    } catch (const DocumentStopError& stop) {
        lastStop_ = {true, stop.reason, stop.offset};
        return false;
    }
}

namespace {

void ApplyIcons(const NodeTable& table, size_t icons) {
    Debug::Log("Using Ads From XML");
    for (size_t child : table.ChildrenOf(icons)) {
        if (Named(table[child], "DelayPerAd")) {
            const pugi::xml_node node = table[child].node;
            const pugi::xml_attribute value = node.attribute("Value");
            if (!value) Stop(node, "'DelayPerAd' has no Value");
            LogJoined("Delay ", value.value());
            float delay = 0.0f;
            if (!ParseFloat(value.value(), delay)) {
                Stop(node, Joined("DelayPerAd '", value.value(), "' is not a number"));
            }
            AdInitializer::DelayPerIconAd = delay;
        } else if (Named(table[child], "Icons")) {
            std::vector<IconAd> list;
            list.reserve(RequireOnlyElements(table, child));
            for (size_t icon : table.ChildrenOf(child)) {
                IconAd ad{ChildValue(table, icon, "Icon"), ChildValue(table, icon, "PlayStoreURL")};
                LogJoined("Icon ", ad.IconURL);
                LogJoined("URL ", ad.PlayStoreURL);
                list.push_back(std::move(ad));
            }
            AdInitializer::Icons = std::move(list);
        }
    }
}

AdvertisementEvent ReadEvent(const NodeTable& table, size_t element) {
    AdvertisementEvent event;
    event.RawName = RequiredName(table[element].node);
    event.DefinedName = AdvertisementHandler::GetAdEventType(event.RawName);
    size_t skip = NodeTable::npos;
    static std::vector<size_t> networks;  // reused: one event at a time
    networks.clear();
    for (size_t c : table.ChildrenOf(element)) {
        if (table[c].type != pugi::node_element) RequireOnlyElements(table, element);  // stops, naming c
        const std::string_view name = table[c].name;
        LogJoined("1", name);
        if (Is(name, "AdvertisementType")) networks.push_back(c);
        else if (Is(name, "SkipCount") && skip == NodeTable::npos) skip = c;
    }
    event.Advertisements.reserve(networks.size());
    // A missing or broken skip count is forgiven: the event then shows an ad at every request.
    if (skip != NodeTable::npos) {
        const InnerText text(table, skip);
        if (!ParseInt(text.view(), event.SkipCount)) {
            event.SkipCount = 0;
            LogJoined("SkipCount '", text.view(), "' of event '", event.RawName, "' is not a whole number");
        }
    } else {
        LogJoined("event '", event.RawName, "' has no SkipCount");
    }
    LogJoined("I Am Event Of Name ", event.RawName, " Skip Count ", Decimal(event.SkipCount).view());
    for (size_t c : networks) {
        AdvertisementInfo info;
        info.RawType = RequiredName(table[c].node);
        info.Type = AdvertisementHandler::GetAdType(info.RawType);
        const InnerText percentage(table, RequiredChild(table, c, "Percentage"));
        if (!ParseInt(percentage.view(), info.Percentage)) {
            Stop(table[c].node, Joined("Percentage '", percentage.view(), "' of network '", info.RawType,
                                       "' in event '", event.RawName, "' is not a whole number"));
        }
        event.Advertisements.push_back(std::move(info));
    }
    return event;
}

std::vector<AdvertisementType> ReadFailureStack(const NodeTable& table, const DocumentIndex& index) {
    size_t slots = 0;
    for (size_t stack : index.Of(Section::FailureStack)) slots += RequireOnlyElements(table, stack);
    if (slots == 0) {
        return {AdvertisementType::Vungle, AdvertisementType::TovrelAd, AdvertisementType::AppLovin,
                AdvertisementType::AdColony, AdvertisementType::Admob};
    }
    Debug::Log("Reading Failure Stack From Online File");
    // One slot per child; other children leave their slots NONE at the end.
    std::vector<AdvertisementType> order(slots, AdvertisementType::NONE);
    size_t next = 0;
    for (size_t stack : index.Of(Section::FailureStack)) {
        for (size_t c : table.ChildrenOf(stack)) {
            if (Is(table[c].name, "AdvertisementType")) {
                order[next++] = AdvertisementHandler::GetAdType(RequiredName(table[c].node));
            }
        }
    }
    return order;
}

/// Where an identifier of the document goes, by the Name of its AdvertisementID and its own Name
/// (both exact); the Vungle ones are logged as they are read.
struct IdentifierSlot {
    std::string_view network;
    std::string_view name;
    std::string AdsIdentifiers::*field;
    const char* logPrefix;
};
// Grouped by network: one network's slots lie together.
constexpr IdentifierSlot kIdentifierSlots[] = {
    {"TovrelAd", "TovrelAds", &AdsIdentifiers::TovrelAds, nullptr},
    {"Admob", "AdmobAdUnitBannerID", &AdsIdentifiers::AdmobBanner, nullptr},
    {"Admob", "AdmobAdUnitInterstetialID", &AdsIdentifiers::AdmobInterstitial, nullptr},
    {"AdColony", "AdColonyAppID", &AdsIdentifiers::AdColonyApp, nullptr},
    {"AdColony", "AdColonyAppZoneID", &AdsIdentifiers::AdColonyZone, nullptr},
    {"Vungle", "VungleAppIDs", &AdsIdentifiers::VungleApp, "Setting Vungle App ID VungleAppIDs|"},
    {"Vungle", "VunglePlacementReferenceID", &AdsIdentifiers::VunglePlacement,
     "Setting Vungle App ID VunglePlacementReferenceID |"},
    {"Flurry", "FlurryAPI", &AdsIdentifiers::FlurryApi, nullptr},
};
constexpr size_t kIdentifierCount = std::size(kIdentifierSlots);

/// Reads every identifier of the document into `ids` (the ones it does not give become empty);
/// `ids` is left as it was when the reading stops.
void ReadIdentifiers(const NodeTable& table, const DocumentIndex& index, AdsIdentifiers& ids) {
    std::string_view found[kIdentifierCount];  // a later one wins
    std::string joined[kIdentifierCount];      // for texts in several pieces
    for (size_t list : index.Of(Section::Ids)) {
        for (size_t network : table.ChildrenOf(list)) {
            if (!Is(table[network].name, "AdvertisementID")) continue;
            RequireOnlyElements(table, network);
            const std::string_view net = table[network].node.attribute("Name").value();
            size_t first = 0;
            while (first < kIdentifierCount && net != kIdentifierSlots[first].network) ++first;
            size_t last = first;
            while (last < kIdentifierCount && net == kIdentifierSlots[last].network) ++last;
            for (size_t id : table.ChildrenOf(network)) {
                if (!Is(table[id].name, "AdvertisementIDName")) continue;
                const std::string_view name = RequiredName(table[id].node);
                const size_t value = RequiredChild(table, id, "Value");
                for (size_t i = first; i < last; ++i) {
                    if (name != kIdentifierSlots[i].name) continue;
                    found[i] = TextUnder(table, value, joined[i]);
                    if (kIdentifierSlots[i].logPrefix) LogJoined(kIdentifierSlots[i].logPrefix, found[i], "|");
                    break;
                }
            }
        }
    }
    for (size_t i = 0; i < kIdentifierCount; ++i) (ids.*kIdentifierSlots[i].field).assign(found[i]);
}

void WriteIdentifiers(const AdsIdentifiers& ids) {
    auto set = [](const std::string& value, void (*setter)(const std::string&)) {
        if (!value.empty()) setter(value);
    };
    set(ids.TovrelAds, &TULKSettings::SetTOVREL_ADS_ANDROID);
    set(ids.AdmobBanner, &TULKSettings::SetAD_UNIT_ID_ANDROID);
    set(ids.AdmobInterstitial, &TULKSettings::SetAD_UNIT_ID_INTERSTETIAL_ANDROID);
    set(ids.AdColonyApp, &TULKSettings::SetADCOLONY_APP_ID_ANDROID);
    set(ids.AdColonyZone, &TULKSettings::SetADCOLONY_APP_ZONE_ID_ANDROID);
    set(ids.VungleApp, &TULKSettings::SetVUNGLE_APP_ID_ANDROID);
    set(ids.VunglePlacement, &TULKSettings::SetVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID);
    set(ids.FlurryApi, &TULKSettings::SetFLURRY_API_ANDROID);
}

void ApplyUpdateDialogues(const NodeTable& table, const DocumentIndex& index) {
    if (!index.Has(Section::Update)) return;
    Debug::Log("Using UpdateDialogue From XML");
    for (size_t d : index.Of(Section::Update)) {
        const InnerText skip(table, RequiredChild(table, d, "SkipCount"));
        const InnerText text(table, RequiredChild(table, d, "Text"));
        bool found = false;
        const char* version = "?";
        for (size_t c : table.ChildrenOf(d)) {
            if (!Is(table[c].name, "LiveVersion")) continue;
            found = true;
            version = Value(table[c].node);
        }
        LogJoined("Update Dialue Values Are ", Bool(found), " | ", version, " | ", skip.view(), " | ", text.view());
        if (!found) continue;
        float live = 0.0f;
        int skipCount = 0;
        if (!ParseFloat(version, live)) Stop(table[d].node, Joined("LiveVersion '", version, "' is not a number"));
        if (!ParseInt(skip.view(), skipCount)) {
            Stop(table[d].node, Joined("SkipCount '", skip.view(), "' of the update dialogue is not a whole number"));
        }
        Debug::Log("Setting Ad Initializer ");
        AdInitializer::ShouldShowUpdateDialogue = true;
        AdInitializer::UpdateDialogueSkipCount = skipCount;
        AdInitializer::UpdateDialogueText = text.view();
        AdInitializer::UpdateDialogueVersion = live;
    }
}

void ApplyInformationDialogues(const NodeTable& table, const DocumentIndex& index) {
    if (!index.Has(Section::Information)) return;
    Debug::Log("Using Information Dialogue From XML");
    for (size_t d : index.Of(Section::Information)) {
        const InnerText text(table, RequiredChild(table, d, "Text"));
        const InnerText heading(table, RequiredChild(table, d, "Heading"));
        const InnerText version(table, RequiredChild(table, d, "InformationVersion"));
        float number = 0.0f;
        if (!ParseFloat(version.view(), number)) {
            Stop(table[d].node, Joined("InformationVersion '", version.view(), "' is not a number"));
        }
        LogJoined("Information Dialue Values Are ", heading.view(), " | ", text.view(), " | ", version.view());
        LogJoined("Will Show Information Dialogue 1", version.view());
        AdInitializer::ShouldShowInformationDialogue = true;
        AdInitializer::InformationDialogueHeading = heading.view();
        AdInitializer::InformationDialogueText = text.view();
        AdInitializer::InformationDialogueVersion = number;
        Debug::Log("Will Show Information Dialogue 2");
    }
}

void ApplyPrivacyDialogues(const NodeTable& table, const DocumentIndex& index) {
    if (!index.Has(Section::Privacy)) return;
    Debug::Log("Using Privacy Dialogue From XML");
    for (size_t d : index.Of(Section::Privacy)) {
        const InnerText text(table, RequiredChild(table, d, "Text"));
        const InnerText url(table, RequiredChild(table, d, "PrivacyURL"));
        LogJoined("Privacy Dialue Values Are ", text.view(), " | ", url.view());
        AdInitializer::ShouldShowPrivacyDialogue = true;
        AdInitializer::PrivacyDialogueText = text.view();
        AdInitializer::PrivacyDialogueURL = url.view();
    }
}

}  // namespace

void AdvertisementHandler::ApplyDocument(const pugi::xml_document& document) {
    DocumentIndex index;
    const NodeTable table(document, [&](size_t entry, std::string_view name) { index.Note(entry, name); });
    index.Close();
    auto firstValue = [&](Section section) {
        const size_t at = index.First(section);
        return at == NodeTable::npos ? "" : Value(table[at].node);
    };
    // iOSAppID belongs to the format but no build of this game reads it.
    ApplicationBrandNameSTR = firstValue(Section::BrandName);
    const std::string_view showDelay = firstValue(Section::ShowDelay);

    if (index.Has(Section::Icons)) ApplyIcons(table, index.First(Section::Icons));

    AdEvents.clear();
    AdEvents.reserve(index.Of(Section::Advertisement).size());
    for (size_t element : index.Of(Section::Advertisement)) AdEvents.push_back(ReadEvent(table, element));

    FailureStack = ReadFailureStack(table, index);

    Debug::Log("Trying To Read Ad Ids");
    Debug::Log(index.Has(Section::Ids) ? "Using Ads From XML" : "Using Hard Coded Ads 0");
    ReadIdentifiers(table, index, identifiersRead_);
    WriteIdentifiers(identifiersRead_);
    if (!showDelay.empty()) {
        float delay = 0.0f;
        if (!ParseFloat(showDelay, delay)) {
            Stop(table[index.First(Section::ShowDelay)].node,
                 Joined("AdShowDelay '", showDelay, "' is not a number"));
        }
        TULKSettings::SetAD_SHOW_DELAY(delay);
    }

    ApplyUpdateDialogues(table, index);
    ApplyInformationDialogues(table, index);
    ApplyPrivacyDialogues(table, index);

    for (AdvertisementEvent& e : AdEvents) e.RefreshAdvertisementRandomRangeLimits();

    Debug::Log("Failure Stack Will Be");
    for (AdvertisementType t : FailureStack) Debug::Log(ToString(t));
    const AdsIdentifiers& ids = identifiersRead_;
    LogJoined(ids.TovrelAds, " | ", ids.AdmobBanner, " | ", ids.AdmobInterstitial, " | ", ids.AdColonyApp, " | ",
              ids.AdColonyZone, " | ", ids.VungleApp, " | ", ids.VunglePlacement, " | ", ids.FlurryApi);
}

// ---- applying the brands document ----------------------------------------------------------

bool AdvertisementHandler::LoadBrandSettingsFromXMLDocument(const pugi::xml_document& document,
                                                            const std::string& brandName) {
    lastStop_ = {};
    try {
        ApplyBrands(document, brandName);
        return true;
    } catch (const DocumentStopError& stop) {
        lastStop_ = {true, stop.reason, stop.offset};
        return false;
    }
}

void AdvertisementHandler::ApplyBrands(const pugi::xml_document& document, const std::string& brandName) {
    size_t brands = NodeTable::npos;
    const NodeTable table(document, [&](size_t entry, std::string_view name) {
        if (brands == NodeTable::npos && Is(name, "Brands")) brands = entry;
    });
    if (brands == NodeTable::npos) return;
    RequireOnlyElements(table, brands);
    for (size_t brand : table.ChildrenOf(brands)) {
        if (!Is(table[brand].name, "Brand")) continue;
        const pugi::xml_attribute name = table[brand].node.attribute("Name");
        if (!name || brandName != name.value()) continue;
        Debug::Log("Found Brand");
        ApplicationBrand b;
        b.BrandName = name.value();
        b.MoreAppURL_Android = ChildValue(table, brand, "MoreAppURL_Android");
        b.MoreAppsURL_iOS = ChildValue(table, brand, "MoreAppsURL_iOS");
        b.FB_URL = ChildValue(table, brand, "FB_URL");
        b.Twitter_URL = ChildValue(table, brand, "Twitter_URL");
        b.GPlus_URL = ChildValue(table, brand, "GPlus_URL");
        b.AppLovinAppID = ChildValue(table, brand, "AppLovinAppID");
        AdInitializer::SelectedBrand = b;
        TULKSettings::SetApplicationBrand(b);
        Debug::Log("Brand Settings From Server | " + b.BrandName + " | " + b.MoreAppURL_Android + " | " +
                   b.MoreAppsURL_iOS + " | " + b.FB_URL + " | " + b.Twitter_URL + " | " + b.GPlus_URL + " | " +
                   b.AppLovinAppID);
    }
}

// ---- built-in document ---------------------------------------------------------------------

const std::string& AdvertisementHandler::GetFileXMLData() {
    static const std::string text =
        "<Plindrot_SERVER>"
        "<Advertisement Name=\"GameComplete\" ><SkipCount>0</SkipCount>"
        "<AdvertisementType Name=\"TovrelAd\" ><Percentage>50</Percentage></AdvertisementType>"
        "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType></Advertisement>"
        "<Advertisement Name=\"GameFail\" >"
        "<AdvertisementType Name=\"TovrelAd\" ><Percentage>50</Percentage></AdvertisementType>"
        "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType></Advertisement>"
        "<Advertisement Name=\"PlayButtonPress\" >"
        "<AdvertisementType Name=\"Chartboost\" ><Percentage>100</Percentage></AdvertisementType></Advertisement>"
        "<Advertisement Name=\"GameplayHome\" >"
        "<AdvertisementType Name=\"TovrelAd\" ><Percentage>50</Percentage></AdvertisementType>"
        "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType></Advertisement>"
        "</Plindrot_SERVER>";
    return text;
}

}  // namespace railsite
