// Sections: instance | vocabularies | file and server names | local sources | server fetches |
// reading XML (parse, numbers, stops) | applying a settings document | applying the brands
// document | built-in document.
#include "ads/AdvertisementHandler.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// ---- vocabularies --------------------------------------------------------------------------

namespace {

/// ASCII letter case folded: the vocabularies are plain English words.
bool EqualsLower(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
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

std::string AdvertisementHandler::ServerAddress(const std::string& document) const {
    std::string base = settingsServerOverride ? *settingsServerOverride : TULKSettings::getSETTINGS_SERVER_URL();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Names from the settings enter the path as one encoded segment each, so a "/" or "?" in a
    // package or brand name cannot point the request at another document.
    return base + "/advertisement_settings/" + platform::WebRequest::EscapePathSegment(document) + ".xml";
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
    Debug::LogWarning("request for '" + request.url() + "' failed: " + request.errorText());
}

}  // namespace

platform::Coroutine AdvertisementHandler::LoadAdvertisementSettingsOnline() {
    Debug::Log("Requesting For Online File");
    platform::WebRequest byPackage = platform::WebRequest::Get(ServerAddress(TULKSettings::getANDROID_PACKAGE()));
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
        platform::WebRequest byBrand = platform::WebRequest::Get(fallback);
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
    platform::WebRequest request = platform::WebRequest::Get(ServerAddress("ApplicationBrands"));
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
/// runs without recursion, so a deeply nested document cannot exhaust the stack.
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

/// Writes one log line joined from `parts` in a reused buffer: applying a document writes dozens.
template <class... Parts>
void LogJoined(const Parts&... parts) {
    static std::string line;
    line.clear();
    (line.append(std::string_view(parts)), ...);
    Debug::Log(line);
}

bool Named(pugi::xml_node n, std::string_view name) { return n.type() == pugi::node_element && name == n.name(); }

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

/// All text under `node`, in document order (comments left out).
std::string InnerText(pugi::xml_node node) {
    std::string out;
    if (!node) return out;
    // Nearly always one piece of text: no walk needed.
    const pugi::xml_node only = node.first_child();
    if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata)) {
        return only.value();
    }
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != node && !n.next_sibling()) n = n.parent();
        if (n == node) break;
        n = n.next_sibling();
    }
    return out;
}

std::string Value(pugi::xml_node n) { return n.attribute("Value").value(); }

/// Only element children belong inside `parent`: a comment or text there stops the application.
void RequireOnlyElements(pugi::xml_node parent) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) continue;
        if (c.type() == pugi::node_comment) Stop(c, std::string("a comment inside '") + parent.name() + "'");
        Stop(c, "text '" + std::string(Trim(c.value()).substr(0, 40)) + "' inside '" + parent.name() + "'");
    }
}

pugi::xml_node RequiredChild(pugi::xml_node parent, const char* name) {
    pugi::xml_node c = parent.child(name);
    if (!c) Stop(parent, std::string("'") + parent.name() + "' has no " + name);
    return c;
}

std::string RequiredName(pugi::xml_node element) {
    pugi::xml_attribute a = element.attribute("Name");
    if (!a) Stop(element, std::string("'") + element.name() + "' has no Name");
    return a.value();
}

/// The elements the application reads, each list in document order.
struct DocumentIndex {
    std::vector<pugi::xml_node> brandName, showDelay, icons, advertisements, failureStacks, ids, update, information,
        privacy;

    explicit DocumentIndex(const pugi::xml_document& document) {
        advertisements.reserve(16);
        WalkElements(document, [this](pugi::xml_node n) {
            Note(n);
            return true;
        });
    }

private:
    void Note(pugi::xml_node n) {
        // Most elements of a document are none of these: their length alone tells.
        const std::string_view name = n.name();
        auto is = [&](std::string_view tag) { return name == tag; };
        switch (name.size()) {
            case 13: if (is("Advertisement")) advertisements.push_back(n); break;
            case 12: if (is("FailureStack")) failureStacks.push_back(n); break;
            case 16: if (is("AdvertisementIDs")) ids.push_back(n); break;
            case 20: if (is("ApplicationBrandName")) brandName.push_back(n); break;
            case 11: if (is("AdShowDelay")) showDelay.push_back(n); break;
            case 18: if (is("AdvertisementIcons")) icons.push_back(n); break;
            case 21: if (is("UpdateVersionDialogue")) update.push_back(n); break;
            case 19: if (is("InformationDialogue")) information.push_back(n); break;
            case 15: if (is("PrivacyDialogue")) privacy.push_back(n); break;
            default: break;
        }
    }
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

namespace {

std::string FirstValue(const std::vector<pugi::xml_node>& nodes) { return nodes.empty() ? std::string() : Value(nodes[0]); }

}  // namespace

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

void ApplyIcons(pugi::xml_node icons) {
    Debug::Log("Using Ads From XML");
    for (pugi::xml_node child = icons.first_child(); child; child = child.next_sibling()) {
        if (Named(child, "DelayPerAd")) {
            pugi::xml_attribute value = child.attribute("Value");
            if (!value) Stop(child, "'DelayPerAd' has no Value");
            LogJoined("Delay ", value.value());
            float delay = 0.0f;
            if (!ParseFloat(value.value(), delay)) Stop(child, std::string("DelayPerAd '") + value.value() + "' is not a number");
            AdInitializer::DelayPerIconAd = delay;
        } else if (Named(child, "Icons")) {
            RequireOnlyElements(child);
            std::vector<IconAd> list;
            for (pugi::xml_node icon = child.first_child(); icon; icon = icon.next_sibling()) {
                IconAd ad{Value(icon.child("Icon")), Value(icon.child("PlayStoreURL"))};
                LogJoined("Icon ", ad.IconURL);
                LogJoined("URL ", ad.PlayStoreURL);
                list.push_back(std::move(ad));
            }
            AdInitializer::Icons = std::move(list);
        }
    }
}

AdvertisementEvent ReadEvent(pugi::xml_node element) {
    AdvertisementEvent event;
    event.RawName = RequiredName(element);
    event.DefinedName = AdvertisementHandler::GetAdEventType(event.RawName);
    pugi::xml_node skip;
    static std::vector<pugi::xml_node> networks;  // reused: one event at a time
    networks.clear();
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) RequireOnlyElements(element);  // stops, naming c
        const std::string_view name = c.name();
        LogJoined("1", name);
        if (name == "AdvertisementType") networks.push_back(c);
        else if (name == "SkipCount" && !skip) skip = c;
    }
    event.Advertisements.reserve(networks.size());
    // A missing or broken skip count is forgiven: the event then shows an ad at every request.
    if (skip) {
        const std::string text = InnerText(skip);
        if (!ParseInt(text, event.SkipCount)) {
            event.SkipCount = 0;
            Debug::Log("SkipCount '" + text + "' of event '" + event.RawName + "' is not a whole number");
        }
    } else {
        Debug::Log("event '" + event.RawName + "' has no SkipCount");
    }
    LogJoined("I Am Event Of Name ", event.RawName, " Skip Count ", std::to_string(event.SkipCount));
    for (pugi::xml_node c : networks) {
        AdvertisementInfo info;
        info.RawType = RequiredName(c);
        info.Type = AdvertisementHandler::GetAdType(info.RawType);
        const std::string percentage = InnerText(RequiredChild(c, "Percentage"));
        if (!ParseInt(percentage, info.Percentage)) {
            Stop(c, "Percentage '" + percentage + "' of network '" + info.RawType + "' in event '" + event.RawName +
                        "' is not a whole number");
        }
        event.Advertisements.push_back(std::move(info));
    }
    return event;
}

std::vector<AdvertisementType> ReadFailureStack(const std::vector<pugi::xml_node>& stacks) {
    size_t slots = 0;
    for (pugi::xml_node stack : stacks) {
        RequireOnlyElements(stack);
        for (pugi::xml_node c = stack.first_child(); c; c = c.next_sibling()) ++slots;
    }
    if (slots == 0) {
        return {AdvertisementType::Vungle, AdvertisementType::TovrelAd, AdvertisementType::AppLovin,
                AdvertisementType::AdColony, AdvertisementType::Admob};
    }
    Debug::Log("Reading Failure Stack From Online File");
    // One slot per child; other children leave their slots NONE at the end.
    std::vector<AdvertisementType> order(slots, AdvertisementType::NONE);
    size_t next = 0;
    for (pugi::xml_node stack : stacks) {
        for (pugi::xml_node c = stack.child("AdvertisementType"); c; c = c.next_sibling("AdvertisementType")) {
            order[next++] = AdvertisementHandler::GetAdType(RequiredName(c));
        }
    }
    return order;
}

AdsIdentifiers ReadIdentifiers(const std::vector<pugi::xml_node>& lists) {
    AdsIdentifiers ids;
    for (pugi::xml_node list : lists) {
        for (pugi::xml_node network = list.child("AdvertisementID"); network;
             network = network.next_sibling("AdvertisementID")) {
            RequireOnlyElements(network);
            const std::string_view net = network.attribute("Name").value();
            for (pugi::xml_node id = network.child("AdvertisementIDName"); id;
                 id = id.next_sibling("AdvertisementIDName")) {
                const std::string name = RequiredName(id);
                const std::string value = InnerText(RequiredChild(id, "Value"));
                if (net == "TovrelAd" && name == "TovrelAds") ids.TovrelAds = value;
                else if (net == "Admob" && name == "AdmobAdUnitBannerID") ids.AdmobBanner = value;
                else if (net == "Admob" && name == "AdmobAdUnitInterstetialID") ids.AdmobInterstitial = value;
                else if (net == "AdColony" && name == "AdColonyAppID") ids.AdColonyApp = value;
                else if (net == "AdColony" && name == "AdColonyAppZoneID") ids.AdColonyZone = value;
                else if (net == "Flurry" && name == "FlurryAPI") ids.FlurryApi = value;
                else if (net == "Vungle" && name == "VungleAppIDs") {
                    ids.VungleApp = value;
                    LogJoined("Setting Vungle App ID VungleAppIDs|", value, "|");
                } else if (net == "Vungle" && name == "VunglePlacementReferenceID") {
                    ids.VunglePlacement = value;
                    LogJoined("Setting Vungle App ID VunglePlacementReferenceID |", value, "|");
                }
            }
        }
    }
    return ids;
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

void ApplyUpdateDialogues(const std::vector<pugi::xml_node>& dialogues) {
    if (dialogues.empty()) return;
    Debug::Log("Using UpdateDialogue From XML");
    for (pugi::xml_node d : dialogues) {
        const std::string skip = InnerText(RequiredChild(d, "SkipCount"));
        const std::string text = InnerText(RequiredChild(d, "Text"));
        bool found = false;
        std::string version = "?";
        for (pugi::xml_node c = d.child("LiveVersion"); c; c = c.next_sibling("LiveVersion")) {
            found = true;
            version = Value(c);
        }
        LogJoined("Update Dialue Values Are ", Bool(found), " | ", version, " | ", skip, " | ", text);
        if (!found) continue;
        float live = 0.0f;
        int skipCount = 0;
        if (!ParseFloat(version, live)) Stop(d, "LiveVersion '" + version + "' is not a number");
        if (!ParseInt(skip, skipCount)) Stop(d, "SkipCount '" + skip + "' of the update dialogue is not a whole number");
        Debug::Log("Setting Ad Initializer ");
        AdInitializer::ShouldShowUpdateDialogue = true;
        AdInitializer::UpdateDialogueSkipCount = skipCount;
        AdInitializer::UpdateDialogueText = text;
        AdInitializer::UpdateDialogueVersion = live;
    }
}

void ApplyInformationDialogues(const std::vector<pugi::xml_node>& dialogues) {
    if (dialogues.empty()) return;
    Debug::Log("Using Information Dialogue From XML");
    for (pugi::xml_node d : dialogues) {
        const std::string text = InnerText(RequiredChild(d, "Text"));
        const std::string heading = InnerText(RequiredChild(d, "Heading"));
        const std::string version = InnerText(RequiredChild(d, "InformationVersion"));
        float number = 0.0f;
        if (!ParseFloat(version, number)) Stop(d, "InformationVersion '" + version + "' is not a number");
        LogJoined("Information Dialue Values Are ", heading, " | ", text, " | ", version);
        LogJoined("Will Show Information Dialogue 1", version);
        AdInitializer::ShouldShowInformationDialogue = true;
        AdInitializer::InformationDialogueHeading = heading;
        AdInitializer::InformationDialogueText = text;
        AdInitializer::InformationDialogueVersion = number;
        Debug::Log("Will Show Information Dialogue 2");
    }
}

void ApplyPrivacyDialogues(const std::vector<pugi::xml_node>& dialogues) {
    if (dialogues.empty()) return;
    Debug::Log("Using Privacy Dialogue From XML");
    for (pugi::xml_node d : dialogues) {
        const std::string text = InnerText(RequiredChild(d, "Text"));
        const std::string url = InnerText(RequiredChild(d, "PrivacyURL"));
        LogJoined("Privacy Dialue Values Are ", text, " | ", url);
        AdInitializer::ShouldShowPrivacyDialogue = true;
        AdInitializer::PrivacyDialogueText = text;
        AdInitializer::PrivacyDialogueURL = url;
    }
}

}  // namespace

void AdvertisementHandler::ApplyDocument(const pugi::xml_document& document) {
    const DocumentIndex index(document);
    // iOSAppID belongs to the format but no build of this game reads it.
    ApplicationBrandNameSTR = FirstValue(index.brandName);
    const std::string showDelay = FirstValue(index.showDelay);

    if (!index.icons.empty()) ApplyIcons(index.icons.front());

    AdEvents.clear();
    AdEvents.reserve(index.advertisements.size());
    for (pugi::xml_node element : index.advertisements) AdEvents.push_back(ReadEvent(element));

    FailureStack = ReadFailureStack(index.failureStacks);

    Debug::Log("Trying To Read Ad Ids");
    Debug::Log(index.ids.empty() ? "Using Hard Coded Ads 0" : "Using Ads From XML");
    identifiersRead_ = ReadIdentifiers(index.ids);
    WriteIdentifiers(identifiersRead_);
    if (!showDelay.empty()) {
        float delay = 0.0f;
        if (!ParseFloat(showDelay, delay)) Stop(index.showDelay.front(), "AdShowDelay '" + showDelay + "' is not a number");
        TULKSettings::SetAD_SHOW_DELAY(delay);
    }

    ApplyUpdateDialogues(index.update);
    ApplyInformationDialogues(index.information);
    ApplyPrivacyDialogues(index.privacy);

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
    pugi::xml_node brands;
    WalkElements(document, [&](pugi::xml_node n) {
        if (Named(n, "Brands")) brands = n;
        return !brands;
    });
    if (!brands) return;
    RequireOnlyElements(brands);
    for (pugi::xml_node brand = brands.child("Brand"); brand; brand = brand.next_sibling("Brand")) {
        const pugi::xml_attribute name = brand.attribute("Name");
        if (!name || brandName != name.value()) continue;
        Debug::Log("Found Brand");
        ApplicationBrand b;
        b.BrandName = name.value();
        b.MoreAppURL_Android = Value(brand.child("MoreAppURL_Android"));
        b.MoreAppsURL_iOS = Value(brand.child("MoreAppsURL_iOS"));
        b.FB_URL = Value(brand.child("FB_URL"));
        b.Twitter_URL = Value(brand.child("Twitter_URL"));
        b.GPlus_URL = Value(brand.child("GPlus_URL"));
        b.AppLovinAppID = Value(brand.child("AppLovinAppID"));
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
