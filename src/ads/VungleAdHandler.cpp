/*
 * Starts the Vungle SDK, asks it whether a video is ready and plays one. The placement id is read
 * from TULKSettings at each call, so the id given to Initialize must still be the one there when
 * HasCachedAd and ShowVideoAd use it. The iOS ids are only logged; the Android ids are the ones
 * passed to the SDK.
 */
#include "ads/VungleAdHandler.h"

#include "platform/adnet/Vungle.h"
#include "platform/core/Debug.h"
#include "platform/core/Maths.h"
#include "progress/TULKSettings.h"

namespace railsite {

using platform::Debug;
using platform::Vungle;

void VungleAdHandler::Initialize() {
    Debug::Log("Register Vungle Android ID  With " + TULKSettings::getVUNGLE_APP_ID_ANDROID());
    Debug::Log("Register Vungle iOS ID  With " + TULKSettings::getVUNGLE_APP_ID_IOS());
    Vungle::Init(TULKSettings::getVUNGLE_APP_ID_ANDROID(),
                 {TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID()});
    // The handlers capture nothing, so they depend on no object's lifetime, and assigning them
    // means a second Initialize replaces them instead of adding more.
    Vungle::onAdStartedEvent = [](const std::string& placement) {
        Debug::Log("Ad started - placementID " + placement);
    };
    Vungle::onAdFinishedEvent = [](const std::string& placement,
                                   const platform::VungleAdFinishedEventArgs& args) {
        Debug::Log("Ad finixxxshed - placementID " + placement +
                   " completed: " + (args.IsCompletedView ? "True" : "False") +
                   " seconds watched: " + platform::FormatFloat(args.TimeWatched));
    };
    Vungle::adPlayableEvent = [](const std::string& placement, bool playable) {
        Debug::Log("Ad playable changed - placementID " + placement +
                   " playable: " + (playable ? "True" : "False"));
    };
    Vungle::onInitializeEvent = [] { Debug::Log("Vungle SDK initialized"); };
}

bool VungleAdHandler::HasCachedAd() {
    Debug::Log("Testing Cached Ad With Placement Reference Android ID: " +
               TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID());
    Debug::Log("Testing Cached Ad With Placement Reference iOS ID: " +
               TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_IOS());
    return Vungle::IsAdvertAvailable(TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID());
}

void VungleAdHandler::ShowVideoAd() {
    // There is no availability check here; a caller that needs to know first asks HasCachedAd.
    Vungle::PlayAd(TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID());
}

}  // namespace railsite
