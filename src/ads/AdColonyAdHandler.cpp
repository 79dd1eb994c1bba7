/*
 * Keeps one AdColony interstitial ready and plays it on request. Start subscribes to the network's
 * events first and configures it second, so the completion event finds its listener. That event
 * asks for an ad if it reports at least one zone, the received ad lands in the shared ad_, and
 * closing an ad asks for the next one, which keeps the cycle going. State and callbacks are
 * static, so they do not depend on a handler object staying alive.
 */
#include "ads/AdColonyAdHandler.h"

#include "ads/Constants.h"
#include "platform/adnet/AdColony.h"
#include "platform/core/Debug.h"

namespace railsite {

using platform::AdColony;
using platform::Debug;

void AdColonyAdHandler::Start() {
    InitializeAdColony();
    ConfigureAds();
}

void AdColonyAdHandler::InitializeAdColony() {
    AdColony::OnConfigurationCompleted = [](const std::vector<std::string>& zones) {
        Debug::Log("AdColony Configuration Completed");
        if (zones.empty()) {
            Debug::Log("No Zone Added");
            return;
        }
        RequestAdInter();
    };
    AdColony::OnRequestInterstitial = [](const AdColony::Ad& ad) {
        Debug::Log("AdColony Interstitial Received");
        ad_ = ad;
    };
    AdColony::OnRequestInterstitialFailedWithZone = [](const std::string& zone) {
        Debug::Log("AdColony Request Interstitial Failed With Zone " + zone);
    };
    AdColony::OnClosed = [](const AdColony::Ad& ad) {
        Debug::Log(std::string("AdColony Ad Closed, Expired: ") + (ad && ad->expired ? "True" : "False"));
        RequestAdInter();
    };
    AdColony::OnOpened = [](const AdColony::Ad&) { Debug::Log("AdColony Ad Opened"); };
    AdColony::OnExpiring = [](const AdColony::Ad&) { Debug::Log("AdColony Ad Expiring"); };
}

void AdColonyAdHandler::ConfigureAds() {
    Debug::Log("Configuring AdColony With App ID " + Constants::AppID);
    AdColony::Configure(Constants::AppID, {Constants::InterstitialZoneID, Constants::CurrencyZoneID});
}

void AdColonyAdHandler::RequestAdInter() {
    Debug::Log("**** Request Ad  Interstetial Zone****");
    platform::AdColonyAdOptions options;
    options.showPrePopup = true;
    options.showPostPopup = true;
    AdColony::RequestInterstitialAd(Constants::InterstitialZoneID, options);
}

bool AdColonyAdHandler::HasPreloadedInter() {
    // A spent or expired ad is still held until the next one arrives, but it cannot be shown.
    return ad_ && !ad_->expired && !ad_->shown;
}

void AdColonyAdHandler::PlayAd() {
    Debug::Log("AdColony App ID " + Constants::AppID);
    if (HasPreloadedInter()) {
        AdColony::ShowAd(ad_);
    } else {
        // Covers a call made while no ad can be shown: nothing plays now, and the requested ad
        // serves a later call.
        RequestAdInter();
    }
}

void AdColonyAdHandler::ResetClassState() {
    // Drops the held ad only; the subscribed callbacks stay in place.
    ad_.reset();
}

}  // namespace railsite
