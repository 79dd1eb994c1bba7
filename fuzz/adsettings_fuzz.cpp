// Ad settings documents from the outside (the settings server, a file the player edited): any bytes
// are parsed and applied as the game does, as a settings document and as a brands document.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AdvertisementHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Debug::SetConsole(false);
#ifdef RAILSITE_SOURCE_ASSETS
        platform::Application::dataPath = RAILSITE_SOURCE_ASSETS;
#endif
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    pugi::xml_document document;
    railsite::AdsDocumentStop error;
    if (!railsite::AdvertisementHandler::ParseDocument(text, document, error)) {
        return railsite::AdvertisementHandler::LineOf(text, error.offset) > 0 ? 0 : 1;
    }
    railsite::AdvertisementHandler handler;
    if (!handler.LoadAdsSettingsFromXMLDocument(document)) {
        (void)railsite::AdvertisementHandler::LineOf(text, handler.LastStop().offset);
    }
    handler.LoadBrandSettingsFromXMLDocument(document, handler.ApplicationBrandNameSTR);
    return 0;
}
