/*
 * Fills the registry with one entry per component, linking text names to member pointers for
 * fields and operations. The strings are the keys that scene data depends on: a C++ member can be
 * renamed freely, but changing its string breaks the scenes that use it. A member left out here
 * cannot be reached by name through this table.
 */
#include "game/ui/UiComponents.h"

#include "engine/data/Registry.h"
#include "game/ui/KeyBindingsPanel.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PrivacyPolicyController.h"
#include "game/ui/RateUsScript.h"
#include "game/ui/ScreenShotScript.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Splash.h"
#include "game/ui/TheLoadingScript.h"
#include "game/ui/mainMenuScript.h"

namespace game {

void registerUiComponents(engine::Registry& reg) {
  // The operation "PlaySound" is bound to PlaySoundById, since a button's list passes an integer
  // while the static PlaySound takes the enum.
  reg.add<SoundManager>("SoundManager")
      .field("button", &SoundManager::button)
      .field("MainMenu", &SoundManager::MainMenu)
      .field("GamePlay", &SoundManager::GamePlay)
      .field("LevelComplete", &SoundManager::LevelComplete)
      .field("LevelFail", &SoundManager::LevelFail)
      .field("soundSource", &SoundManager::soundSource)
      .field("musicSource", &SoundManager::musicSource)
      .op("PlaySound", &SoundManager::PlaySoundById);
  // "Capture" is also the name that update passes to invokeRepeating and cancelInvoke, so the
  // strings must stay equal. The counter is not a field because start reads it from the store.
  reg.add<ScreenShotScript>("ScreenShotScript")
      .field("ImagePrefix", &ScreenShotScript::ImagePrefix)
      .field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
      .field("resolutionX", &ScreenShotScript::resolutionX)
      .op("Capture", &ScreenShotScript::Capture);
  // The operation's name matches the one Splash::start gives to invoke; change both together.
  reg.add<Splash>("Splash")
      .field("policyPanel", &Splash::policyPanel)
      .op("MainMenu", &Splash::MainMenu);
  // This "MainMenu" names a component and is separate from the SoundManager field and the Splash
  // operation spelled the same way.
  reg.add<MainMenu>("MainMenu")
      .field("loading", &MainMenu::loading)
      .field("ExitDialog", &MainMenu::ExitDialog)
      .field("adsManager", &MainMenu::adsManager)
      .op("ToLevelSelection", &MainMenu::ToLevelSelection)
      .op("ExitPopUp", &MainMenu::ExitPopUp)
      .op("exit", &MainMenu::exit)
      .op("Remove_Ads", &MainMenu::Remove_Ads)
      .op("More", &MainMenu::More)
      .op("RateUS", &MainMenu::RateUS)
      .op("Face_book", &MainMenu::Face_book);
  // The field is "Loading" with a capital here but "loading" in MainMenu; each string follows its
  // own class, so the two are not interchangeable.
  reg.add<mainMenuScript>("mainMenuScript")
      .field("Loading", &mainMenuScript::Loading)
      .op("play", &mainMenuScript::play)
      .op("Trucks", &mainMenuScript::Trucks)
      .op("moreApps", &mainMenuScript::moreApps);
  // No operations are listed, because the routine is started by the component's own start.
  reg.add<TheLoadingScript>("TheLoadingScript")
      .field("loadingslider", &TheLoadingScript::loadingslider)
      .field("SceneIndex", &TheLoadingScript::SceneIndex);
  // The spelling "OnClickPrivayButton" is itself the key, so correcting it only here would cut off
  // the buttons that use it.
  reg.add<PrivacyPolicyController>("PrivacyPolicyController")
      .op("OnClickContinueButton", &PrivacyPolicyController::OnClickContinueButton)
      .op("OnClickQuitButton", &PrivacyPolicyController::OnClickQuitButton)
      .op("OnClickPrivayButton", &PrivacyPolicyController::OnClickPrivayButton);
  // UiScaleStep takes a signed percent, so one operation can serve two buttons, for example with
  // 10 and -10.
  reg.add<SettingsPanel>("SettingsPanel")
      .field("musicSlider", &SettingsPanel::musicSlider)
      .field("effectsSlider", &SettingsPanel::effectsSlider)
      .field("fullscreenLabel", &SettingsPanel::fullscreenLabel)
      .field("uiScaleLabel", &SettingsPanel::uiScaleLabel)
      .op("MusicChanged", &SettingsPanel::MusicChanged)
      .op("EffectsChanged", &SettingsPanel::EffectsChanged)
      .op("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
      .op("UiScaleStep", &SettingsPanel::UiScaleStep);
  reg.add<KeyBindingsPanel>("KeyBindingsPanel")
      .field("keys", &KeyBindingsPanel::keys)
      .field("labels", &KeyBindingsPanel::labels)
      .op("Rebind", &KeyBindingsPanel::Rebind)
      .op("ResetAll", &KeyBindingsPanel::ResetAll);
  // The visit count is not a field, since it is worked out at creation. HideDialogue is not listed
  // either; the three Rate operations hide the dialog themselves.
  reg.add<RateUsScript>("RateUsScript")
      .field("rateDialogue", &RateUsScript::rateDialogue)
      .field("isMainMenu", &RateUsScript::isMainMenu)
      .op("showDialogue", &RateUsScript::showDialogue)
      .op("RateNow", &RateUsScript::RateNow)
      .op("RateLater", &RateUsScript::RateLater)
      .op("RateNever", &RateUsScript::RateNever);
}

}  // namespace game
