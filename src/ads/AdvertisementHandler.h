#pragma once
// The ad settings document and the brands document: where they come from (the local copy, the
// shipped copy, the built-in text, then the settings server), and how one is applied to the ad
// layer's state: the events and their networks, the failure order, the network identifiers (into
// the identifiers asset), the icon ads and the three remote dialogs (into the ad facade).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdvertisementEvent.h"
#include "ads/AdvertisementEventType.h"
#include "ads/AdvertisementType.h"
#include "platform/core/Coroutine.h"
#include "platform/web/WebRequest.h"

namespace pugi {
class xml_document;
class xml_node;
}

namespace railsite {

/// Where and why the application of a document stopped (or that it did not).
struct AdsDocumentStop {
    bool stopped = false;
    /// What was wrong, e.g. "Percentage 'half' of network 'Admob' in event 'GameFail' is not a whole number".
    std::string reason;
    /// Character offset of the offending node in the document's text.
    std::ptrdiff_t offset = 0;
};

/// The network identifiers a document supplied (empty: not supplied).
struct AdsIdentifiers {
    std::string TovrelAds, AdmobBanner, AdmobInterstitial, AdColonyApp, AdColonyZone, VungleApp,
        VunglePlacement, FlurryApi;
};

class AdvertisementHandler {
public:
    /// The handler of the run, made by GetInstance.
    static inline std::unique_ptr<AdvertisementHandler> instance;
    /// The settings server's base address when given on the command line (--settings-server); the
    /// identifiers asset's SETTINGS_SERVER_URL otherwise. Empty: no request is ever made.
    static inline std::optional<std::string> settingsServerOverride;

    /// The persistent data folder, taken when the handler is made.
    std::string PersistanceStoragePath;
    /// One per Advertisement element of the applied document, in document order.
    std::vector<AdvertisementEvent> AdEvents;
    /// Networks to try, in order, after one had no ad.
    std::vector<AdvertisementType> FailureStack;
    /// The document's brand; chooses the entry of the brands document.
    std::string ApplicationBrandNameSTR;

    /// A handler that has read nothing yet (tools and tests that apply one document).
    AdvertisementHandler();

    /// The handler of the run, made on the first call by reading the local sources; null when the
    /// local document stopped while it was applied (the next call tries again).
    static AdvertisementHandler* GetInstance();
    static void ResetClassState();

    /// Fetches the server's document (by package name, else the brand's default one), applies it,
    /// keeps it as the local copy, then calls AdInitializer::AdFileDidLoaded.
    platform::Coroutine LoadAdvertisementSettingsOnline();
    /// Fetches the brands document and applies the entry of `brandName`, then calls
    /// AdInitializer::InitializeAndLoadAllAds, whatever happened.
    platform::Coroutine GetBrandDetailOnline(std::string brandName);

    /// Applies a parsed ad settings document; false when it stopped (see LastStop).
    bool LoadAdsSettingsFromXMLDocument(const pugi::xml_document& document);
    /// Applies the entry of `brandName` of a parsed brands document; false when it stopped.
    bool LoadBrandSettingsFromXMLDocument(const pugi::xml_document& document, const std::string& brandName);
    /// Parses and applies `data`, then keeps it as the local copy; false when it was not applied.
    bool ReadFileFromXMLData(const std::string& data);
    /// Replaces the local copy with `serverdata`; false (and an error line) when it could not be written.
    bool ReplaceLocalXMLFileWithFileData(const std::string& serverdata);

    /// <persistent data folder>/<package>.xml
    std::string GetAdSettingsPersistanceSotorageLocalFilePath() const;
    /// <assets>/TULKAds/ManualXML/<package>.xml
    std::string GetAdSettingsAssetsFilePath() const;
    /// The built-in document, used when neither local copy can be read.
    static const std::string& GetFileXMLData();

    /// Event of a document name, any letter case; Default for names not in the vocabulary.
    static AdvertisementEventType GetAdEventType(std::string_view AdEventName);
    /// Network of a document name, any letter case; Admob for names not in the vocabulary.
    static AdvertisementType GetAdType(std::string_view AdName);
    /// The first event of that type, or null.
    AdvertisementEvent* GetAdvertisementEventWithType(AdvertisementEventType type);
    /// The network one request of event `type` shows (its skip count and draw), or NONE when the
    /// document does not define the event.
    AdvertisementType GetAdTypeToShowAtAdEvent(AdvertisementEventType type);
    /// The document defines event `type` with an icon ad among its networks.
    bool TestExistanceIconAdAtAdEvent(AdvertisementEventType type);

    /// How the last application ended.
    const AdsDocumentStop& LastStop() const { return lastStop_; }
    /// The identifiers the last applied document supplied.
    const AdsIdentifiers& IdentifiersRead() const { return identifiersRead_; }

    /// Parses `text` as the game reads its documents (comments kept: they count as content where
    /// only elements belong); false with `error` set when it is not well-formed XML.
    static bool ParseDocument(const std::string& text, pugi::xml_document& document, AdsDocumentStop& error);
    /// Every element named `name`, in document order.
    static std::vector<pugi::xml_node> FindElements(const pugi::xml_document& document, std::string_view name);
    /// 1-based line of a character offset in `text`.
    static int LineOf(std::string_view text, std::ptrdiff_t offset);

private:
    bool ReadLocalSources();
    bool LoadLocalFile(const std::string& path, pugi::xml_document& document, std::string& text, std::string& why);
    bool WriteLocalCopy(const std::string& text);
    /// The settings server's address without trailing slashes; empty when none is set.
    static std::string ServerBase();
    std::string ServerAddress(const std::string& document) const;
    /// GET of a settings document; a failed request when no server address is set, made without
    /// sending anything (an empty address means the settings are not fetched at all).
    platform::WebRequest RequestDocument(const std::string& document) const;
    void ApplyDocument(const pugi::xml_document& document);
    void ApplyBrands(const pugi::xml_document& document, const std::string& brandName);

    AdsDocumentStop lastStop_;
    AdsIdentifiers identifiersRead_;
};

}  // namespace railsite
