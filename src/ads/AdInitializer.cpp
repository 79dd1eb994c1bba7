#include "ads/AdInitializer.h"

#include "platform/core/Debug.h"

namespace railsite {

void AdInitializer::ShowGamePausedAdd() { platform::Debug::Log("Trying To Show AdGamePause"); }
void AdInitializer::ShowGameCompleteScreenAdd() { platform::Debug::Log("Trying To Show AdGameComplete"); }
void AdInitializer::ShowGameFaillScreenAdd() { platform::Debug::Log("Trying To Show AdGameFail"); }
void AdInitializer::ShowBackToMainMenuScreenAdd() { platform::Debug::Log("Trying To Show AdGameplayHome"); }

}  // namespace railsite
