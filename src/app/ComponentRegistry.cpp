#include "app/ComponentRegistry.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/ClassState.h"
#include "platform/core/LogMessage.h"
#include "platform/core/Transform.h"
// -- includes: physics --
#include "platform/kit/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
// -- includes: kit --
#include "platform/kit/CameraShake.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/TweenRunner.h"
#include "platform/kit/WorkerMovement.h"
// -- includes: ui --
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VirtualJoystick.h"
// -- includes: render --
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
// -- includes: audio --
#include "platform/audio/AudioSource.h"
// -- includes: levelplay --
#include "levelplay/CharacterCheck.h"
#include "levelplay/CheckLevelCompletion.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/RayCharacter.h"
// -- includes: machines --
#include "machines/EngineHum.h"
#include "machines/BladeCutter.h"
#include "machines/DrillCrush.h"
#include "machines/ExcavatorControlls.h"
#include "machines/ExcavatorControllsDigging.h"
#include "machines/RotateBlader.h"
#include "machines/RotateDrill.h"
#include "machines/TruckBackHandler.h"
// -- includes: cameras --
#include "cameras/DragMouseConfig.h"
#include "cameras/DragMouseOrbit.h"
#include "cameras/AimCamera.h"
#include "cameras/MouseLook2.h"
#include "cameras/ScreenShotScript.h"
// -- includes: worksite --
#include "worksite/CollectRail.h"
#include "worksite/CollisionAndTriggerHandler.h"
#include "worksite/GroundActivator.h"
#include "worksite/ObjectShake.h"
#include "worksite/RailCheck.h"
#include "worksite/RailPlace.h"
#include "worksite/RemovePatch.h"
#include "worksite/RockDropCheck.h"
// -- includes: shell --
#include "shell/TULKApplication.h"
#include "shell/TULKInGameLoading.h"
// -- includes: progress --
#include "ads/ApplicationBrand.h"
#include "platform/core/DateTime.h"
#include "progress/CoinsDiamondsDisplayCount.h"
#include "progress/DailyReward.h"
#include "progress/DailyRewardDialogueHandler.h"
#include "progress/DailyRewardUI.h"
#include "progress/DailyRewardsHandler.h"
#include "progress/PersistentSingleton.h"
#include "progress/ProductInfo.h"
#include "progress/ProductUI.h"
#include "progress/ProductsPurchaseHandler.h"
#include "progress/RandomCardGiftGenerator.h"
#include "progress/RandomCardTier.h"
#include "progress/RatingDialogueHandler.h"
#include "progress/RatingSystem.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"
#include "shell/ScaleUpDown.h"
// -- includes: ads --
#include "ads/AdInitializer.h"
#include "ads/AdvertisementHandler.h"
// -- includes: app --

namespace railsite {

using platform::TypeRegistry;

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;

    TypeRegistry::Register<platform::Transform>("Transform");
    TypeRegistry::Register<platform::LogMessage>("LogMessage");
    // -- physics --
    TypeRegistry::Register<platform::Rigidbody>("Rigidbody");
    TypeRegistry::Register<platform::Collider>("Collider");  // before its subclasses, which inherit its fields
    TypeRegistry::Register<platform::BoxCollider>("BoxCollider");
    TypeRegistry::Register<platform::SphereCollider>("SphereCollider");
    TypeRegistry::Register<platform::CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<platform::GroundCollider>("GroundCollider");
    TypeRegistry::Register<platform::VehicleController>("VehicleController");
    // -- kit --
    TypeRegistry::Register<platform::FollowCamera>("FollowCamera");
    TypeRegistry::Register<platform::SmoothFollow>("SmoothFollow");
    TypeRegistry::Register<platform::CameraShake>("CameraShake");
    TypeRegistry::Register<platform::TweenRunner>("TweenRunner");
    TypeRegistry::Register<platform::WorkerMovement>("WorkerMovement");
    // -- ui --
    TypeRegistry::Register<platform::Graphic>("Graphic");
    TypeRegistry::Register<platform::Selectable>("Selectable");
    TypeRegistry::Register<platform::RectTransform>("RectTransform");
    TypeRegistry::Register<platform::Canvas>("Canvas");
    TypeRegistry::Register<platform::CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<platform::EventSystem>("EventSystem");
    TypeRegistry::Register<platform::Image>("Image");
    TypeRegistry::Register<platform::Text>("Text");
    TypeRegistry::Register<platform::Button>("Button");
    TypeRegistry::Register<platform::Toggle>("Toggle");
    TypeRegistry::Register<platform::ToggleGroup>("ToggleGroup");
    TypeRegistry::Register<platform::Slider>("Slider");
    TypeRegistry::Register<platform::Dropdown>("Dropdown");
    TypeRegistry::Register<platform::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::Register<platform::RectMask2D>("RectMask2D");
    TypeRegistry::Register<platform::HoldButton>("HoldButton");
    TypeRegistry::Register<platform::VirtualJoystick>("VirtualJoystick");
    TypeRegistry::Register<platform::Animator>("Animator");
    TypeRegistry::Register<platform::AnimatorState>("AnimatorState");
    // -- render --
    TypeRegistry::Register<platform::MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<platform::Camera>("Camera");
    TypeRegistry::Register<platform::Light>("Light");
    TypeRegistry::Register<platform::Sky>("Sky");
    TypeRegistry::Register<platform::ParticleEffect>("ParticleEffect");
    // -- audio --
    TypeRegistry::Register<platform::AudioSource>("AudioSource");
    // -- levelplay --
    TypeRegistry::Register<GameplayScreensHandler>("GameplayScreensHandler");
    TypeRegistry::Register<RayCharacter>("RayCharacter");
    TypeRegistry::Register<CharacterCheck>("CharacterCheck");
    TypeRegistry::Register<CheckLevelCompletion>("CheckLevelCompletion");
    // -- machines --
    TypeRegistry::Register<EngineHum>("EngineHum");
    TypeRegistry::Register<ExcavatorControlls>("ExcavatorControlls");
    TypeRegistry::Register<ExcavatorControllsDigging>("ExcavatorControllsDigging");
    TypeRegistry::Register<TruckBackHandler>("TruckBackHandler");
    TypeRegistry::Register<RotateDrill>("RotateDrill");
    TypeRegistry::Register<RotateBlader>("RotateBlader");
    TypeRegistry::Register<DrillCrush>("DrillCrush");
    TypeRegistry::Register<BladeCutter>("BladeCutter");
    // -- cameras --
    TypeRegistry::Register<DragMouseOrbit>("DragMouseOrbit");
    TypeRegistry::Register<DragMouseConfig>("DragMouseConfig");
    TypeRegistry::Register<AimCamera>("AimCamera");
    TypeRegistry::Register<MouseLook2>("MouseLook2");
    TypeRegistry::Register<ScreenShotScript>("ScreenShotScript");
    // -- worksite --
    TypeRegistry::Register<CollectRail>("CollectRail");
    TypeRegistry::Register<GroundActivator>("GroundActivator");
    TypeRegistry::Register<RemovePatch>("RemovePatch");
    TypeRegistry::Register<RailCheck>("RailCheck");
    TypeRegistry::Register<RailPlace>("RailPlace");
    TypeRegistry::Register<RockDropCheck>("RockDropCheck");
    TypeRegistry::Register<CollisionAndTriggerHandler>("CollisionAndTriggerHandler");
    TypeRegistry::Register<ObjectShake>("ObjectShake");
    // -- shell --
    TypeRegistry::Register<TULKInGameLoading>("TULKInGameLoading");
    // -- progress (records of the settings assets and of scene data) --
    TypeRegistry::Register<ApplicationBrand>("ApplicationBrand");
    TypeRegistry::Register<ProductInfo>("ProductInfo");
    TypeRegistry::Register<TULKGameplaySettings>("TULKGameplaySettings");
    TypeRegistry::Register<TULKSettings>("TULKSettings");
    TypeRegistry::Register<DailyReward>("DailyReward");
    TypeRegistry::Register<RandomCardTier>("RandomCardTier");
    TypeRegistry::Register<RateEvent>("RateEvent");
    TypeRegistry::Register<ProductDisplay>("ProductDisplay");
    // -- progress (components) --
    TypeRegistry::Register<CoinsDiamondsDisplayCount>("CoinsDiamondsDisplayCount");
    TypeRegistry::Register<PersistentSingleton>("PersistentSingleton");
    TypeRegistry::Register<DailyRewardsHandler>("DailyRewardsHandler");
    TypeRegistry::Register<DailyRewardDialogueHandler>("DailyRewardDialogueHandler");
    TypeRegistry::Register<DailyRewardUI>("DailyRewardUI");
    TypeRegistry::Register<RandomCardGiftGenerator>("RandomCardGiftGenerator");
    TypeRegistry::Register<ProductUI>("ProductUI");
    TypeRegistry::Register<ProductsPurchaseHandler>("ProductsPurchaseHandler");
    TypeRegistry::Register<RatingSystem>("RatingSystem");
    TypeRegistry::Register<RatingDialogueHandler>("RatingDialogueHandler");
    TypeRegistry::Register<ScaleUpDown>("ScaleUpDown");
    // -- ads --
    TypeRegistry::Register<AdInitializer>("AdInitializer");
    // -- app --

    // -- class-level state: every class with static fields registers the function that puts them
    // back to their initial values (platform::ClassState), so each run starts as a fresh process --
    // -- class-level state: gameplay --
    platform::ClassState::Register(&GameplayScreensHandler::ResetClassState);
    platform::ClassState::Register(&DrillCrush::ResetClassState);
    platform::ClassState::Register(&BladeCutter::ResetClassState);
    platform::ClassState::Register(&RockDropCheck::ResetClassState);
    platform::ClassState::Register(&TULKApplication::ResetClassState);
    // -- class-level state: progress --
    platform::ClassState::Register(&platform::DateTime::ResetClassState);
    platform::ClassState::Register(&TULKGameplaySettings::ResetClassState);
    platform::ClassState::Register(&TULKSettings::ResetClassState);
    platform::ClassState::Register(&PersistentSingleton::ResetClassState);
    platform::ClassState::Register(&RatingSystem::ResetClassState);
    // -- class-level state: ads --
    platform::ClassState::Register(&AdInitializer::ResetClassState);
    platform::ClassState::Register(&AdvertisementHandler::ResetClassState);
}

}  // namespace railsite
