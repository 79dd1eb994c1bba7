#include "ads/AdInitializer.h"

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Uri.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"
#include "progress/Wallet.h"

namespace railsite {

void AdInitializer::ShowGamePausedAdd() { platform::Debug::Log("Trying To Show AdGamePause"); }
void AdInitializer::ShowGameCompleteScreenAdd() { platform::Debug::Log("Trying To Show AdGameComplete"); }
void AdInitializer::ShowGameFaillScreenAdd() { platform::Debug::Log("Trying To Show AdGameFail"); }
void AdInitializer::ShowBackToMainMenuScreenAdd() { platform::Debug::Log("Trying To Show AdGameplayHome"); }

// ---- progress: grants, the start-up settings step, the store link ----------------------------

void AdInitializer::PurchaseCoinsOne() { Wallet::Add("TotalCoins", 20000); }
void AdInitializer::PurchaseCoinsTwo() { Wallet::Add("TotalCoins", 60000); }
void AdInitializer::PurchaseCoinsThree() { Wallet::Add("TotalCoins", 100000); }
void AdInitializer::PurchaseCoinsFour() { Wallet::Add("TotalCoins", 150000); }
void AdInitializer::PurchaseCoinsFive() { Wallet::Add("TotalCoins", 5000000); }
void AdInitializer::PurchaseDiamondsOne() { Wallet::Add("TotalDiamonds", 5); }
void AdInitializer::PurchaseDiamondsTwo() { Wallet::Add("TotalDiamonds", 10); }
void AdInitializer::PurchaseDiamondsThree() { Wallet::Add("TotalDiamonds", 20); }
void AdInitializer::PurchaseDiamondsFour() { Wallet::Add("TotalDiamonds", 40); }
void AdInitializer::PurchaseDiamondsFive() { Wallet::Add("TotalDiamonds", 100); }

void AdInitializer::UnlockAllLevels() {
    platform::PlayerPrefs::SetInt("UnlockedLevelsCount", platform::PlayerPrefs::GetInt("TotalLevels"));
}

void AdInitializer::UnlockAllItems() {
    if (platform::PlayerPrefs::GetInt("UnlockAll") == 1) return;
    platform::PlayerPrefs::SetInt("UnlockAll", 1);
}

void AdInitializer::InitializeSettings() {
    // The window loop reads both every frame: vertical sync sets the swap interval, and without it
    // the target frame rate paces the loop.
    platform::QualitySettings::vSyncCount = TULKGameplaySettings::getvSyncType();
    platform::Application::targetFrameRate = TULKGameplaySettings::getTargetFrameRate();
    platform::PlayerPrefs::SetInt("TotalLevels", TULKGameplaySettings::getTotalNoOfLevels());
}

void AdInitializer::RateUsButtonPress() {
    std::string base = TULKSettings::getSTORE_BASE_URL();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The package name is data: encoded, it can only ever be the one query value.
    platform::Application::OpenURL(base + "/store/apps/details?id=" +
                                   platform::Uri::EscapeDataString(TULKSettings::getANDROID_PACKAGE()));
}

void AdInitializer::ResetClassState() { DailyRewardCheck = false; }

}  // namespace railsite
