/*
 * Applies an ad settings document with the game's own AdvertisementHandler and prints the outcome.
 * Control runs straight through: read the file, parse it, reset AdInitializer, apply, report.
 * Results come from two places, the handler for events, failure order and identifiers, and
 * AdInitializer's static fields for icons and dialogs. Application can stop partway, and the
 * report then shows what was applied up to that point.
 */
#include "app/AdsLintCommand.h"

#include <pugixml.hpp>

#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>

#include "ads/AdInitializer.h"
#include "ads/AdvertisementHandler.h"
#include "platform/core/Debug.h"

namespace railsite {

namespace {

// Default stream formatting drops trailing zeros, so 5.0f prints as "5" where std::to_string would
// give "5.000000".
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

/// Unknown network names read as Admob too; only "admob" in any letter case is the name itself.
bool IsAdmobName(const std::string& name) {
    // The length test keeps the indexing below in range: "AdMob" goes on to the letter comparison,
    // while "admobs" is rejected here.
    if (name.size() != 5) return false;
    for (size_t i = 0; i < 5; ++i) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char may hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(name[i])) != "admob"[i]) return false;
    }
    return true;
}

// Pairs event i with element i to find its line, which relies on the handler adding events in
// document order. When application stops early there are fewer events than elements, so the loop
// runs over the events.
void ReportEvents(const AdvertisementHandler& handler, const std::vector<pugi::xml_node>& elements,
                  const std::string& text, std::ostream& out) {
    out << "events (" << handler.AdEvents.size() << " of " << elements.size() << " applied):\n";
    for (size_t i = 0; i < handler.AdEvents.size(); ++i) {
        // A copy, because the handler is const here and refreshing the limits changes the event.
        AdvertisementEvent event = handler.AdEvents[i];
        event.RefreshAdvertisementRandomRangeLimits();
        out << "  line " << AdvertisementHandler::LineOf(text, elements[i].offset_debug()) << ": \"" << event.RawName
            << "\" -> " << ToString(event.DefinedName);
        if (event.DefinedName == AdvertisementEventType::Default) out << " (not an event name the game raises)";
        out << ", skip count " << event.SkipCount << ", draw 0.." << event.MaximumPercentage << "\n";
        for (const AdvertisementInfo& info : event.Advertisements) {
            out << "    \"" << info.RawType << "\" -> " << ToString(info.Type);
            // Unknown names also resolve to Admob, so the raw text has to be checked to tell a
            // misspelling from the real name.
            if (info.Type == AdvertisementType::Admob && !IsAdmobName(info.RawType)) out << " (not a network name)";
            out << " " << info.Percentage << "% [" << info.RandomRangeStart << ", " << info.RandomRangeEnd << ")\n";
        }
    }
}

}  // namespace

int RunAdsLintCommand(const std::string& file, std::ostream& out, std::ostream& err) {
    // Binary mode keeps the bytes as they are on disk, so the parser's offsets and the line
    // numbers worked out from them refer to the file itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "ads-lint: cannot read '" << file << "'\n";
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();

    pugi::xml_document document;
    AdsDocumentStop parse;
    // A parse failure is a finding about the document and goes to the report stream, unlike an
    // unreadable file, yet both return 2.
    if (!AdvertisementHandler::ParseDocument(text, document, parse)) {
        out << file << ":" << AdvertisementHandler::LineOf(text, parse.offset) << ": not XML: " << parse.reason
            << "\n";
        return 2;
    }

    // The game's own application, with its log lines kept off the report.
    platform::Debug::SetConsole(false);
    // The icons and dialog settings are static, so without this reset values from earlier in the
    // process could show up as the document's own.
    AdInitializer::ResetClassState();
    AdvertisementHandler handler;
    // False means application stopped partway; what was applied before that stays in the handler
    // and in AdInitializer, and is reported below.
    const bool whole = handler.LoadAdsSettingsFromXMLDocument(document);

    const AdsDocumentStop& stop = handler.LastStop();
    const std::string where = file + ":" + std::to_string(AdvertisementHandler::LineOf(text, stop.offset));
    if (!whole) out << where << ": application stops: " << stop.reason << "\nApplied before the stop:\n";
    out << "brand: \"" << handler.ApplicationBrandNameSTR << "\"\n";
    // Prints the first element's attribute text as written, not a parsed number; pugixml yields an
    // empty string when the attribute is missing.
    const auto delays = AdvertisementHandler::FindElements(document, "AdShowDelay");
    out << "ad show delay: "
        << (delays.empty() ? std::string("(not in the document: the asset's value stays)")
                           : std::string(delays.front().attribute("Value").value()) + " s")
        << "\n";
    ReportEvents(handler, AdvertisementHandler::FindElements(document, "Advertisement"), text, out);
    out << "failure order:";
    for (AdvertisementType t : handler.FailureStack) out << " " << ToString(t);
    if (handler.FailureStack.empty()) out << " (not reached)";
    out << "\n";
    const AdsIdentifiers& ids = handler.IdentifiersRead();
    out << "identifiers:\n";
    // Each printed name is paired with a pointer into the handler's result, so the handler must
    // outlive the table. An empty value is taken as not supplied.
    const std::pair<const char*, const std::string*> fields[] = {
        {"TOVREL_ADS_ANDROID", &ids.TovrelAds},
        {"AD_UNIT_ID_ANDROID", &ids.AdmobBanner},
        {"AD_UNIT_ID_INTERSTETIAL_ANDROID", &ids.AdmobInterstitial},
        {"ADCOLONY_APP_ID_ANDROID", &ids.AdColonyApp},
        {"ADCOLONY_APP_ZONE_ID_ANDROID", &ids.AdColonyZone},
        {"VUNGLE_APP_ID_ANDROID", &ids.VungleApp},
        {"VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID", &ids.VunglePlacement},
        {"FLURRY_API_ANDROID", &ids.FlurryApi},
    };
    for (const auto& [name, value] : fields) {
        out << "  " << name << ": " << (value->empty() ? "(not in the document: the asset's value stays)" : *value)
            << "\n";
    }
    out << "icons: " << AdInitializer::Icons.size() << ", " << Number(AdInitializer::DelayPerIconAd) << " s each\n";
    for (const IconAd& icon : AdInitializer::Icons) out << "  " << icon.IconURL << " -> " << icon.PlayStoreURL << "\n";
    out << "dialogs:\n";
    // The flag decides whether the dialog's other fields are printed; the two dialogs below work
    // the same way.
    if (AdInitializer::ShouldShowUpdateDialogue) {
        out << "  update: live version " << Number(AdInitializer::UpdateDialogueVersion) << ", skip count "
            << AdInitializer::UpdateDialogueSkipCount << ", \"" << AdInitializer::UpdateDialogueText << "\"\n";
    } else {
        out << "  update: none\n";
    }
    if (AdInitializer::ShouldShowInformationDialogue) {
        out << "  information: version " << Number(AdInitializer::InformationDialogueVersion) << ", \""
            << AdInitializer::InformationDialogueHeading << "\": \"" << AdInitializer::InformationDialogueText << "\"\n";
    } else {
        out << "  information: none\n";
    }
    if (AdInitializer::ShouldShowPrivacyDialogue) {
        out << "  privacy: \"" << AdInitializer::PrivacyDialogueText << "\" -> " << AdInitializer::PrivacyDialogueURL
            << "\n";
    } else {
        out << "  privacy: none\n";
    }
    // The stop is repeated at the end so that it is not lost above a long report.
    if (!whole) {
        out << where << ": application stops: " << stop.reason
            << "\nThe game keeps what is listed above; a server copy like this one would not replace the local copy.\n";
        return 1;
    }
    out << "the whole document applies\n";
    return 0;
}

}  // namespace railsite
