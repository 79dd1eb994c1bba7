/*
 * Fills two process-wide tables: one ties a text name to a C++ type so that scene data can ask for
 * the type by name, the other lists the functions that put static fields back to their initial
 * values. Both are filled in one pass by plain calls, types first and reset functions after them.
 * The pass has to run before the first scene is loaded, since a name means nothing until its type
 * is registered. A class may stand in either table or in both: having static state and being
 * nameable in a scene are separate matters.
 */
#include "app/ComponentRegistry.h"

#include "platform/core/Application.h"
#include "platform/core/ClassState.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Application.h"
#include "platform/core/ClassState.h"
#include "platform/core/LogMessage.h"
#include "platform/core/Transform.h"
// -- includes: physics --
#include "platform/kit/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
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
#include "platform/ui/ControlBinding.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigation.h"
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
#include "platform/core/InputBindings.h"
// -- includes: render --
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
// -- includes: audio --
#include "platform/audio/AudioSource.h"
// -- includes: adnet --
#include "platform/adnet/AdBanner.h"
#include "platform/adnet/AdColony.h"
#include "platform/adnet/AdOverlay.h"
#include "platform/adnet/AppLovin.h"
#include "platform/adnet/Chartboost.h"
#include "platform/adnet/TovrelAd.h"
#include "platform/adnet/Vungle.h"
// -- includes: levelplay --
#include "levelplay/CharacterCheck.h"
#include "levelplay/CheckLevelCompletion.h"
#include "levelplay/FailProbe.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/LevelProps.h"
#include "levelplay/LevelSummary.h"
#include "levelplay/ObjectiveLine.h"
#include "levelplay/RayCharacter.h"
#include "levelplay/TargetMarker.h"
#include "levelplay/ToolCaption.h"
#include "levelplay/WorkCamera.h"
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
#include "worksite/CarrySounds.h"
#include "worksite/CollectRail.h"
#include "worksite/CollisionAndTriggerHandler.h"
#include "worksite/GroundActivator.h"
#include "worksite/ObjectShake.h"
#include "worksite/RailCheck.h"
#include "worksite/RailPlace.h"
#include "worksite/RemovePatch.h"
#include "worksite/RockDropCheck.h"
// -- includes: shell --
#include "shell/ASyncSceneLoader.h"
#include "shell/BackHandler.h"
#include "shell/BackgroundMusicVolume.h"
#include "shell/ButtonClickSound.h"
#include "shell/DisableOnEnable.h"
#include "shell/EffectsVolume.h"
#include "shell/EnableAfterDelay.h"
#include "shell/EnableOnEnable.h"
#include "shell/EnableWhenAllEnable.h"
#include "shell/ExitButtonGameplayHandler.h"
#include "shell/ExitButtonMainMenuHandler.h"
#include "shell/ExitDialogueToggle.h"
#include "shell/FadeInOut.h"
#include "shell/FadeInOutAdvanced.h"
#include "shell/FirstTimeSceneLoad.h"
#include "shell/FrameRate.h"
#include "shell/GamePlaySceneBackHandler.h"
#include "shell/ImageAlphaHitThreshold.h"
#include "shell/LevelSelectionButton.h"
#include "shell/LoadCustomSceneOnStart.h"
#include "shell/LoadCustomSceneOnStartWithSceneName.h"
#include "shell/LoadingAnimationSelector.h"
#include "shell/MainMenuBackHandler.h"
#include "shell/MainMenuButtons.h"
#include "shell/MainMenuHandler.h"
#include "shell/MixerVolumeSlider.h"
#include "shell/PersistanceStoragePath.h"
#include "shell/ProductSceneHandler.h"
#include "shell/QualitySettingsDropDown.h"
#include "shell/RandomHelp.h"
#include "shell/RandomObjectEnabler.h"
#include "shell/RefreshLevelNoOnStart.h"
#include "shell/RotateLoop.h"
#include "shell/RotationToandFro.h"
#include "shell/SelectionSceneButtons.h"
#include "shell/SelectionScreenBackHandler.h"
#include "shell/SetState.h"
#include "shell/SkyboxRotation.h"
#include "shell/SliderValueText.h"
#include "shell/StorePackConfirmation.h"
#include "shell/StoreSceneHandler.h"
#include "shell/TULKApplication.h"
#include "shell/ThemeChoice.h"
#include "shell/TULKInGameLoading.h"
#include "shell/TULKStartLoading.h"
#include "shell/TogleHandler.h"
#include "shell/TutorialCompleteTests.h"
#include "shell/TutorialManager.h"
#include "shell/UI_ColorApply.h"
#include "shell/UI_ColorSelector.h"
#include "shell/UI_SlideIn.h"
#include "shell/ZEV_UIFade.h"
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
// -- includes: ads (networks, icon ads) --
#include "ads/AdColonyAdHandler.h"
#include "ads/Constants.h"
#include "ads/IconAdHandler.h"
#include "ads/IconAdPosition.h"
#include "ads/WatchVideoGetCoins.h"
// -- includes: ads (remote dialogs) --
#include "ads/InformationDialogueCheck.h"
#include "ads/InformationDialogueHandler.h"
#include "ads/PrivacyPolicyCheck.h"
#include "ads/PrivacyPolicyHandler.h"
#include "ads/RemoteDialogue.h"
#include "ads/UpdateDialogueHandler.h"
#include "ads/UpdateDialogueShowTest.h"
// -- includes: app --

namespace railsite {

using platform::TypeRegistry;

// An ordinary function rather than self-registering globals, so the caller decides when
// registration happens and nothing depends on the order in which static objects of different
// source files are initialised. Within it the order is simply the order of the lines, which is
// what lets a base type be placed ahead of the types that derive from it.
void RegisterAllComponents() {
    // Lives as long as the process and is not among the state that the reset functions below
    // restore. A later run in the same process therefore finds the tables already filled: the
    // first call sees false and goes on, the second sees true and returns before touching either
    // table.
    static bool done = false;
    if (done) return;
    // Set before the first registration, not after the last, so a call that came back in here
    // while the list is being worked through would return at once instead of starting the list
    // again.
    done = true;

    // The template argument picks the class and the string is the name it is known by; the
    // compiler does not check one against the other. Renaming a class in C++ leaves its string as
    // it was, and changing the string gives the type a new name that existing scene data does not
    // use.
    TypeRegistry::Register<platform::Transform>("Transform");
    // Platform types are registered without their namespace: platform::LogMessage becomes plain
    // "LogMessage". Platform and game types thus share one set of names, and a new game class must
    // not take a name that a platform type already has here.
    TypeRegistry::Register<platform::LogMessage>("LogMessage");
    // -- physics --
    TypeRegistry::Register<platform::Rigidbody>("Rigidbody");
    TypeRegistry::Register<platform::Collider>("Collider");  // before its subclasses, which inherit its fields
    // The box, sphere, capsule and ground shapes have no headers of their own in the list above;
    // they come in with the other collider declarations. A further shape also needs its own line
    // here, as registering Collider names only Collider.
    TypeRegistry::Register<platform::BoxCollider>("BoxCollider");
    TypeRegistry::Register<platform::SphereCollider>("SphereCollider");
    TypeRegistry::Register<platform::CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<platform::GroundCollider>("GroundCollider");
    // Grouped with physics here and in the includes, although its header lives in the kit folder.
    // The groups are for the reader only; the registry is given nothing but the type and the name.
    TypeRegistry::Register<platform::VehicleController>("VehicleController");
    // -- kit --
    TypeRegistry::Register<platform::FollowCamera>("FollowCamera");
    // Has no header of its own name among the includes; it arrives with the kit headers. Removing
    // a kit include because its name seems unused can therefore break this line.
    TypeRegistry::Register<platform::SmoothFollow>("SmoothFollow");
    TypeRegistry::Register<platform::CameraShake>("CameraShake");
    TypeRegistry::Register<platform::TweenRunner>("TweenRunner");
    TypeRegistry::Register<platform::WorkerMovement>("WorkerMovement");
    // -- ui --
    TypeRegistry::Register<platform::Graphic>("Graphic");
    // Graphic and Selectable stand ahead of the concrete widgets. Keep general types first when
    // adding to this group: the rule given at Collider, that a base is registered before the types
    // inheriting its fields, holds for any derived type in the list.
    TypeRegistry::Register<platform::Selectable>("Selectable");
    TypeRegistry::Register<platform::RectTransform>("RectTransform");
    TypeRegistry::Register<platform::Canvas>("Canvas");
    TypeRegistry::Register<platform::CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<platform::EventSystem>("EventSystem");
    // Registered twice over: here as a type, and further down with its reset function, because it
    // also keeps static state. Taking the class out means removing both lines.
    TypeRegistry::Register<platform::FocusNavigation>("FocusNavigation");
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
    // The per-control side of input binding is a component and can be named in scene data.
    // InputBindings, which belongs with it, is not registered as a type and appears only among the
    // reset functions at the end.
    TypeRegistry::Register<platform::ControlBinding>("ControlBinding");
    TypeRegistry::Register<platform::Animator>("Animator");
    TypeRegistry::Register<platform::AnimatorState>("AnimatorState");
    // -- render --
    TypeRegistry::Register<platform::MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<platform::Camera>("Camera");
    // Light, Sky and ParticleEffect are declared in the render headers included above, not in
    // headers named after them.
    TypeRegistry::Register<platform::Light>("Light");
    TypeRegistry::Register<platform::Sky>("Sky");
    TypeRegistry::Register<platform::ParticleEffect>("ParticleEffect");
    // -- audio --
    TypeRegistry::Register<platform::AudioSource>("AudioSource");
    // -- adnet --
    TypeRegistry::Register<platform::AdOverlay>("AdOverlay");
    // The ad overlay and banner are the only adnet types given a name. The five network classes
    // whose headers are included beside them are used here only for their static state, so this
    // function makes none of them nameable in a scene.
    TypeRegistry::Register<platform::AdBanner>("AdBanner");
    // -- levelplay --
    TypeRegistry::Register<GameplayScreensHandler>("GameplayScreensHandler");
    TypeRegistry::Register<RayCharacter>("RayCharacter");
    TypeRegistry::Register<CharacterCheck>("CharacterCheck");
    TypeRegistry::Register<CheckLevelCompletion>("CheckLevelCompletion");
    // the player's guides: objective line, target marker, work camera, result summary, fail probe
    TypeRegistry::Register<ObjectiveLine>("ObjectiveLine");
    TypeRegistry::Register<TargetMarker>("TargetMarker");
    TypeRegistry::Register<WorkCamera>("WorkCamera");
    TypeRegistry::Register<LevelSummary>("LevelSummary");
    // Compiled in unconditionally like its neighbours, so scene data can name it in any build that
    // contains this function.
    TypeRegistry::Register<FailProbe>("FailProbe");
    TypeRegistry::Register<LevelProps>("LevelProps");
    TypeRegistry::Register<ToolCaption>("ToolCaption");
    // -- machines --
    TypeRegistry::Register<EngineHum>("EngineHum");
    // The spelling with a double l is the same in the class, the header and the string. Correcting
    // only the string would register the type under a name that data written with the present
    // spelling does not use.
    TypeRegistry::Register<ExcavatorControlls>("ExcavatorControlls");
    TypeRegistry::Register<ExcavatorControllsDigging>("ExcavatorControllsDigging");
    TypeRegistry::Register<TruckBackHandler>("TruckBackHandler");
    TypeRegistry::Register<RotateDrill>("RotateDrill");
    TypeRegistry::Register<RotateBlader>("RotateBlader");
    // DrillCrush and BladeCutter each have a reset function below as well, while the two Rotate
    // types beside them have none. A static field added to RotateDrill or RotateBlader would need
    // a new ClassState line, or its value would carry over into the next run.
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
    TypeRegistry::Register<CarrySounds>("CarrySounds");
    TypeRegistry::Register<GroundActivator>("GroundActivator");
    TypeRegistry::Register<RemovePatch>("RemovePatch");
    TypeRegistry::Register<RailCheck>("RailCheck");
    TypeRegistry::Register<RailPlace>("RailPlace");
    TypeRegistry::Register<RockDropCheck>("RockDropCheck");
    TypeRegistry::Register<CollisionAndTriggerHandler>("CollisionAndTriggerHandler");
    TypeRegistry::Register<ObjectShake>("ObjectShake");
    // -- shell --
    TypeRegistry::Register<TULKInGameLoading>("TULKInGameLoading");
    TypeRegistry::Register<TULKStartLoading>("TULKStartLoading");
    TypeRegistry::Register<ZEV_UIFade>("ZEV_UIFade");
    TypeRegistry::Register<ASyncSceneLoader>("ASyncSceneLoader");
    TypeRegistry::Register<LoadCustomSceneOnStart>("LoadCustomSceneOnStart");
    // A separate type from LoadCustomSceneOnStart, whose name is the beginning of this one. Each
    // has its own full string, so scene data has to give the whole name to get the right one.
    TypeRegistry::Register<LoadCustomSceneOnStartWithSceneName>("LoadCustomSceneOnStartWithSceneName");
    TypeRegistry::Register<LoadingAnimationSelector>("LoadingAnimationSelector");
    TypeRegistry::Register<FirstTimeSceneLoad>("FirstTimeSceneLoad");
    TypeRegistry::Register<RefreshLevelNoOnStart>("RefreshLevelNoOnStart");
    TypeRegistry::Register<PersistanceStoragePath>("PersistanceStoragePath");
    TypeRegistry::Register<FrameRate>("FrameRate");
    // menus, level selection and back navigation
    TypeRegistry::Register<ExitDialogueToggle>("ExitDialogueToggle");
    TypeRegistry::Register<MainMenuBackHandler>("MainMenuBackHandler");
    TypeRegistry::Register<GamePlaySceneBackHandler>("GamePlaySceneBackHandler");
    TypeRegistry::Register<ExitButtonMainMenuHandler>("ExitButtonMainMenuHandler");
    TypeRegistry::Register<ExitButtonGameplayHandler>("ExitButtonGameplayHandler");
    TypeRegistry::Register<MainMenuButtons>("MainMenuButtons");
    TypeRegistry::Register<MainMenuHandler>("MainMenuHandler");
    TypeRegistry::Register<LevelSelectionButton>("LevelSelectionButton");
    TypeRegistry::Register<SelectionSceneButtons>("SelectionSceneButtons");
    TypeRegistry::Register<BackHandler>("BackHandler");
    TypeRegistry::Register<SelectionScreenBackHandler>("SelectionScreenBackHandler");
    TypeRegistry::Register<StoreSceneHandler>("StoreSceneHandler");
    TypeRegistry::Register<StorePackConfirmation>("StorePackConfirmation");
    TypeRegistry::Register<ProductSceneHandler>("ProductSceneHandler");
    // settings and audio controls
    TypeRegistry::Register<MixerVolumeSlider>("MixerVolumeSlider");
    TypeRegistry::Register<BackgroundMusicVolume>("BackgroundMusicVolume");
    TypeRegistry::Register<EffectsVolume>("EffectsVolume");
    TypeRegistry::Register<QualitySettingsDropDown>("QualitySettingsDropDown");
    TypeRegistry::Register<ButtonClickSound>("ButtonClickSound");
    TypeRegistry::Register<SliderValueText>("SliderValueText");
    TypeRegistry::Register<TogleHandler>("TogleHandler");
    // Declared in one of the included shell headers rather than in one of its own. It is listed
    // ahead of the selector and the apply component.
    TypeRegistry::Register<UI_ColorBlock>("UI_ColorBlock");
    TypeRegistry::Register<UI_ColorSelector>("UI_ColorSelector");
    TypeRegistry::Register<UI_ColorApply>("UI_ColorApply");
    TypeRegistry::Register<ThemeChoice>("ThemeChoice");
    // tutorials, hints and animators
    TypeRegistry::Register<TutorialHelp>("TutorialHelp");
    TypeRegistry::Register<TutorialManager>("TutorialManager");
    // Despite the word Tests in its name this is registered with the other game types and no build
    // condition surrounds it, so it belongs to the normal set that scenes can use.
    TypeRegistry::Register<TutorialCompleteTests>("TutorialCompleteTests");
    TypeRegistry::Register<RandomHelp>("RandomHelp");
    TypeRegistry::Register<RandomObjectEnabler>("RandomObjectEnabler");
    TypeRegistry::Register<FadeInOut>("FadeInOut");
    TypeRegistry::Register<FadeInOutAdvanced>("FadeInOutAdvanced");
    TypeRegistry::Register<UI_SlideIn>("UI_SlideIn");
    TypeRegistry::Register<RotateLoop>("RotateLoop");
    TypeRegistry::Register<RotationToandFro>("RotationToandFro");
    TypeRegistry::Register<SkyboxRotation>("SkyboxRotation");
    TypeRegistry::Register<EnableAfterDelay>("EnableAfterDelay");
    TypeRegistry::Register<EnableOnEnable>("EnableOnEnable");
    TypeRegistry::Register<DisableOnEnable>("DisableOnEnable");
    TypeRegistry::Register<EnableWhenAllEnable>("EnableWhenAllEnable");
    TypeRegistry::Register<SetState>("SetState");
    TypeRegistry::Register<ImageAlphaHitThreshold>("ImageAlphaHitThreshold");
    // -- progress (records of the settings assets and of scene data) --
    TypeRegistry::Register<ApplicationBrand>("ApplicationBrand");
    // Records go through the same Register call as components, so one table of names serves both
    // settings data and scene objects. ApplicationBrand, just above, is grouped here by that role
    // although its header is in the ads folder.
    TypeRegistry::Register<ProductInfo>("ProductInfo");
    // TULKGameplaySettings and TULKSettings hold static state besides being records, so both
    // appear again among the reset functions. Registering the type does nothing for the static
    // fields; those depend on the second entry.
    TypeRegistry::Register<TULKGameplaySettings>("TULKGameplaySettings");
    TypeRegistry::Register<TULKSettings>("TULKSettings");
    TypeRegistry::Register<DailyReward>("DailyReward");
    TypeRegistry::Register<RandomCardTier>("RandomCardTier");
    // RateEvent and ProductDisplay have no headers of their own name; they are declared in headers
    // already included for the progress group. They are registered separately because each needs
    // its own name to be found by.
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
    // Its header is in the shell folder but is included and registered with progress. Look in both
    // groups before adding a type, so that the same name is not registered a second time.
    TypeRegistry::Register<ScaleUpDown>("ScaleUpDown");
    // -- ads --
    TypeRegistry::Register<AdInitializer>("AdInitializer");
    // -- ads (networks, icon ads) --
    TypeRegistry::Register<AdColonyAdHandler>("AdColonyAdHandler");
    TypeRegistry::Register<IconAdHandler>("IconAdHandler");
    TypeRegistry::Register<IconAdPosition>("IconAdPosition");
    TypeRegistry::Register<WatchVideoGetCoins>("WatchVideoGetCoins");
    // -- ads (remote dialogs) --
    TypeRegistry::Register<UpdateDialogueShowTest>("UpdateDialogueShowTest");
    // RemoteDialogue is included with these dialog types but is not given a name in this list; it
    // takes part only through its reset function.
    TypeRegistry::Register<InformationDialogueCheck>("InformationDialogueCheck");
    TypeRegistry::Register<PrivacyPolicyCheck>("PrivacyPolicyCheck");
    TypeRegistry::Register<UpdateDialogueHandler>("UpdateDialogueHandler");
    TypeRegistry::Register<InformationDialogueHandler>("InformationDialogueHandler");
    TypeRegistry::Register<PrivacyPolicyHandler>("PrivacyPolicyHandler");
    // -- app --

    // -- class-level state: every class with static fields registers the function that puts them
    // back to their initial values (platform::ClassState), so each run starts as a fresh process --
    // -- class-level state: shell and its platform pieces --
    platform::ClassState::Register(&platform::QualitySettings::ResetClassState);
    // Only the function's address is handed over, with no object, so the reset can run when no
    // instance of the class exists. It can touch static fields alone; the fields of live
    // components are outside its reach.
    platform::ClassState::Register(&platform::FocusNavigation::ResetClassState);
    // -- class-level state: gameplay --
    platform::ClassState::Register(&GameplayScreensHandler::ResetClassState);
    // A static field added to one of these classes must also be set in that class's
    // ResetClassState. The entry here covers the function, not the fields, so a forgotten field
    // keeps the value the previous run left in it.
    platform::ClassState::Register(&DrillCrush::ResetClassState);
    platform::ClassState::Register(&BladeCutter::ResetClassState);
    platform::ClassState::Register(&RockDropCheck::ResetClassState);
    // TULKApplication has no type entry above and is included for this line. Taking the address of
    // a member needs the full class definition, so a forward declaration could not replace the
    // header.
    platform::ClassState::Register(&TULKApplication::ResetClassState);
    // -- class-level state: progress --
    platform::ClassState::Register(&platform::DateTime::ResetClassState);
    platform::ClassState::Register(&TULKGameplaySettings::ResetClassState);
    platform::ClassState::Register(&TULKSettings::ResetClassState);
    // Resetting static state matters even for an object meant to outlast a scene: what one run
    // stored in the class must not be found by the next run in the same process.
    platform::ClassState::Register(&PersistentSingleton::ResetClassState);
    platform::ClassState::Register(&RatingSystem::ResetClassState);
    // -- class-level state: ads --
    platform::ClassState::Register(&AdInitializer::ResetClassState);
    // Starting the runtime puts this class's static fields back, which is why RunGame assigns
    // settingsServerOverride only after the AppRuntime has been built. An address set earlier
    // could be lost. The --now clock follows the same order because DateTime is registered for
    // reset too.
    platform::ClassState::Register(&AdvertisementHandler::ResetClassState);
    // -- class-level state: adnet --
    platform::ClassState::Register(&platform::AppLovin::ResetClassState);
    // Each network class has its own entry, since resetting one leaves the static fields of the
    // others alone. A newly added network with static state needs an include and a line in this
    // group, but a type entry only if scenes are to name it.
    platform::ClassState::Register(&platform::AdColony::ResetClassState);
    platform::ClassState::Register(&platform::Vungle::ResetClassState);
    platform::ClassState::Register(&platform::TovrelAd::ResetClassState);
    platform::ClassState::Register(&platform::Chartboost::ResetClassState);
    // -- class-level state: ads (networks, icon ads) --
    platform::ClassState::Register(&Constants::ResetClassState);
    platform::ClassState::Register(&AdColonyAdHandler::ResetClassState);
    // One entry covers the static fields of RemoteDialogue itself. A dialog type that gains static
    // fields of its own needs a separate entry, because this address refers to this class's
    // function alone.
    platform::ClassState::Register(&RemoteDialogue::ResetClassState);
    // -- class-level state: physics --
    platform::ClassState::Register(&platform::PhysicsWorld::ResetClassState);
    // -- class-level state: input bindings and the on-screen controls they press --
    platform::ClassState::Register(&platform::InputBindings::ResetClassState);
    // Kept next to InputBindings because the two hold related state: the bindings and the controls
    // they press. Resetting only one of them could leave the next run with fresh bindings beside
    // control state from the run before.
    platform::ClassState::Register(&platform::ControlBinding::ResetClassState);
}

}  // namespace railsite
