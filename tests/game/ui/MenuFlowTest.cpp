// The front end's scenes as a player meets them: the privacy policy before any menu, the
// loading bar's timing, the main menu's ad stack and banner requests, the Back key on
// both main menus, and the rate-us offers over several visits.

#include <cmath>
#include <optional>
#include <vector>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Slider.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/services/InputBindings.h"
#include "engine/services/UiScale.h"
#include "game/ads/AdConstants.h"
#include "game/ads/BuildSettings.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"
#include "game/ui/TheLoadingScript.h"
#include "support/AdTestDoubles.h"
#include "support/CannedWebService.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

class MenuTest : public FrontEndTest {
 protected:
  MenuTest() {
    auto order = game::SceneCatalogue::buildOrder();
    std::vector<std::string> list(order.begin(), order.end());
    list.push_back("UiTest");
    world->scenes().setBuildList(list);
    game::AdConstants::resetForTests();
    game::BuildSettings s;
    s.probeAddress = "https://probe.test/";
    s.links = {{"store", "https://store.test/game"}, {"privacy", "https://site.test/privacy"}};
    game::BuildSettings::setCurrent(s);
    web.reply(s.probeAddress, {200, "ok"});
    services().device = &device;
    services().web = &web;
    services().ads = &ads;
    services().analytics = &analytics;
  }
  ~MenuTest() override {
    // The persistent ad stack uses this test's services: it goes before they do, while
    // the fixture's systems still run.
    for (const auto& o : world->roots())
      if (o->name() == "AdStack") world->destroy(o.get());
    frames(1);
    MainQueue::instance().drain();
  }

  /// Runs `seconds` of game time in frames of kFrame.
  void run(double seconds) { frames(static_cast<int>(std::ceil(seconds / kFrame))); }
  void click(const std::string& path) { mouseClick(centre(path)); }
  void tapBack() {
    input.beginFrame();
    input.pressKey(Key::Back);
    world->frame(kFrame);
  }
  bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }
  std::string scene() const { return world->scenes().activeName(); }
  int count(const std::string& name) {
    int n = 0;
    for (const auto& o : world->roots())
      if (o->name() == name) ++n;
    return n;
  }

  fdtest::FakeDevice device;
  fdtest::CannedWebService web;
  fdtest::FakeAdsService ads;
  fdtest::RecordingAnalytics analytics;
};

// --- consent before play ---------------------------------------------------------------

TEST_F(MenuTest, AFirstLaunchWaitsOnThePolicyUntilAccepted) {
  load("Splash");
  EXPECT_FALSE(shown("SplashCanvas/PrivacyPolicy"));
  run(10.0);  // the splash timer must not skip consent
  EXPECT_EQ(scene(), "Splash");
  ASSERT_TRUE(shown("SplashCanvas/PrivacyPolicy"));
  click("SplashCanvas/PrivacyPolicy/Card/Accept");
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(store.getInt(game::keys::PolicyAgreed), 1);
}

TEST_F(MenuTest, OnceAcceptedThePolicyIsNeverShownAgain) {
  store.setInt(game::keys::PolicyAgreed, 1);
  load("Splash");
  for (int i = 0; i < 200; ++i) {
    frames(1);
    if (scene() != "Splash") break;
    ASSERT_FALSE(shown("SplashCanvas/PrivacyPolicy"));
  }
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(MenuTest, QuittingThePolicyQuitsAndStoresNothing) {
  load("Splash");
  run(3.0);
  click("SplashCanvas/PrivacyPolicy/Card/Quit");
  EXPECT_TRUE(device.quitRequested());
  EXPECT_FALSE(store.hasKey(game::keys::PolicyAgreed));
  EXPECT_EQ(scene(), "Splash");
}

// --- the loading bar ----------------------------------------------------------------------

struct LoadingCase {
  std::optional<double> changeAt;  ///< when SceneIndex is set to 1, if at all
  const char* loaded;
};

TEST_F(MenuTest, TheLoadingBarShowsNineValuesThenLoadsSceneIndex) {
  for (LoadingCase c : {LoadingCase{std::nullopt, "LevelSelection"}, LoadingCase{1.0, "MainMenu"},
                        LoadingCase{1.9, "MainMenu"}}) {
    load("UiTest");
    Object* o = world->create("Loading");
    world->dontDestroyOnLoad(o);  // read the last value after the load
    auto* bar = world->create("Bar", o)->addComponent<Slider>();
    auto* loading = o->addComponent<game::TheLoadingScript>();
    loading->loadingslider = bar;
    loading->SceneIndex = 2;
    EXPECT_EQ(game::TheLoadingScript::instance.get(), loading);
    std::vector<std::pair<double, float>> shownValues;
    double t = 0.0;
    bool changed = false;
    while (scene() == "UiTest" && t < 5.0) {
      if (c.changeAt && !changed && t >= *c.changeAt) {
        loading->SceneIndex = 1;
        changed = true;
      }
      const float before = bar->value;
      frames(1);
      t += kFrame;
      if (bar->value != before) shownValues.emplace_back(t, bar->value);
    }
    world->destroy(o);
    frames(1);
    EXPECT_EQ(scene(), c.loaded);
    ASSERT_EQ(shownValues.size(), 9u);
    float expected = 0.1f;
    for (size_t i = 0; i < shownValues.size(); ++i) {
      EXPECT_EQ(shownValues[i].second, expected) << i;  // single precision, exactly
      EXPECT_NEAR(shownValues[i].first, 1.55 + 0.05 * static_cast<double>(i), 1.5 * kFrame) << i;
      expected += 0.1f;
    }
    EXPECT_NEAR(t, 1.95, 2.5 * kFrame);
  }
}

// --- the main menu's ad stack and banners -----------------------------------------------------

TEST_F(MenuTest, TheMainMenuMakesOneAdStackAndRequestsABannerOnEveryEnable) {
  LogCapture log;
  load("MainMenu");
  EXPECT_EQ(count("AdStack"), 1);
  EXPECT_EQ(log.count("MainMenu: banner requested"), 1);
  load("LevelSelection");
  load("MainMenu");
  EXPECT_EQ(count("AdStack"), 1);
  EXPECT_EQ(log.count("MainMenu: banner requested"), 2);
  at("MainMenu")->setActive(false);
  at("MainMenu")->setActive(true);
  EXPECT_EQ(log.count("MainMenu: banner requested"), 3);
}

// --- the Back key on the two main menus ----------------------------------------------------------

TEST_F(MenuTest, BackOpensTheExitDialogOnTheHouseholdMenu) {
  load("MainMenu");
  frames(2);
  EXPECT_FALSE(shown("MenuCanvas/ExitDialog"));
  tapBack();
  EXPECT_TRUE(shown("MenuCanvas/ExitDialog"));
  EXPECT_FALSE(device.quitRequested());
  click("MenuCanvas/ExitDialog/Card/No");
  EXPECT_FALSE(shown("MenuCanvas/ExitDialog"));
  EXPECT_FALSE(device.quitRequested());
  click("MenuCanvas/Exit");
  click("MenuCanvas/ExitDialog/Card/Yes");
  EXPECT_TRUE(device.quitRequested());
}

TEST_F(MenuTest, BackQuitsAtOnceOnTheVehicleMenu) {
  load("MainMenu");
  frames(2);
  world->time().timeScale = 0.0f;
  click("MenuCanvas/Vehicles");
  ASSERT_TRUE(shown("MenuCanvas/VehicleMenu"));
  EXPECT_EQ(world->time().timeScale, 1.0f);
  LogCapture log;
  tapBack();
  EXPECT_TRUE(log.contains("Escape button pressed and game is quit "));
  EXPECT_TRUE(device.quitRequested());
}

// --- the settings panel ----------------------------------------------------------------------

TEST_F(MenuTest, TheVolumeSlidersApplyAndSaveWhatThePlayerSets) {
  struct Case {
    const char* slider;
    AudioGroup group;
    const char* key;
  };
  for (Case c : {Case{"MusicSlider", AudioGroup::Music, AudioSystem::kMusicVolumeKey},
                 Case{"EffectsSlider", AudioGroup::Effects, AudioSystem::kEffectsVolumeKey}}) {
    load("MainMenu");
    click("MenuCanvas/Settings");
    const std::string path = std::string("MenuCanvas/SettingsPanel/Card/") + c.slider;
    auto r = ui->rectOf(*at(path));
    ASSERT_TRUE(r.has_value());
    mouseClick({r->x + r->z * 0.25f, r->y + r->w * 0.5f});  // a quarter along the track
    EXPECT_NEAR(audioSystem->groupVolume(c.group), 0.25f, 0.03f) << c.slider;
    EXPECT_NEAR(store.getInt(c.key, -1), 25, 3) << c.slider;
    // Opened again, the panel shows the saved value.
    click("MenuCanvas/SettingsPanel/Card/Back");
    click("MenuCanvas/Settings");
    EXPECT_NEAR(at(path)->get<Slider>()->value, 0.25f, 0.03f) << c.slider;
  }
}

TEST_F(MenuTest, TheTextSizeStepsAndStaysWithinItsRange) {
  load("MainMenu");
  click("MenuCanvas/Settings");
  click("MenuCanvas/SettingsPanel/Card/Larger");
  EXPECT_FLOAT_EQ(ui->uiScale(), 1.1f);
  EXPECT_EQ(store.getInt("fd.uiScale", -1), 110);
  EXPECT_EQ(at("MenuCanvas/SettingsPanel/Card/UiScaleValue")->get<Text>()->text, "110%");
  ui->setUiScale(0.5f);
  frames(1);  // laid out at the new scale
  mouseClick(
      UiScale::toPixels(centre("MenuCanvas/SettingsPanel/Card/Smaller"), {1920, 1080}, 0.5f));
  EXPECT_FLOAT_EQ(ui->uiScale(), 0.5f);
  EXPECT_EQ(store.getInt("fd.uiScale", -1), 50);
}

// --- the controls page ------------------------------------------------------------------------

struct RebindCase {
  const char* row;  ///< the game key of the row ("W" moves the mother, "Reset" the bike)
  Key key;
  int oldScancode;    ///< the key's default keyboard key, which stays bound
  int scancode;       ///< the physical key pressed while the row waits
  bool bound;         ///< whether it becomes the key's first keyboard key
  const char* shown;  ///< the row's button afterwards
};

TEST_F(MenuTest, AControlsRowBindsTheNextKeyPressedAndSavesIt) {
  const RebindCase cases[] = {{"W", Key::W, scancode::W, scancode::Up, true, "Up / W"},
                              {"W", Key::W, scancode::W, scancode::Escape, false, "W"},
                              {"Reset", Key::Reset, scancode::R, scancode::O, true, "O / R"}};
  for (const RebindCase& c : cases) {
    store.deleteAll();
    input.setBinding(c.key, InputBindings::defaults(c.key));
    load("MainMenu");
    click("MenuCanvas/Settings");
    click("MenuCanvas/SettingsPanel/Card/Controls");
    const std::string row = std::string("MenuCanvas/SettingsPanel/ControlsPanel/Card/Bind") + c.row;
    click(row);
    frames(2);
    ASSERT_EQ(at(row + "/Label")->get<Text>()->text, "press a key") << c.row;
    input.beginFrame();
    input.pressScancode(c.scancode);
    world->frame(kFrame);
    EXPECT_EQ(at(row + "/Label")->get<Text>()->text, c.shown);
    EXPECT_EQ(input.bindings().hasScancode(c.key, c.scancode), c.bound) << c.scancode;
    EXPECT_EQ(store.getInt(std::string("bind.") + c.row + ".key0", -1), c.bound ? c.scancode : -1)
        << c.scancode;
    EXPECT_TRUE(input.bindings().hasScancode(c.key, c.oldScancode));  // the old key stays
  }
}

// --- rate-us over several visits ----------------------------------------------------------------

struct RateCase {
  const char* answer;              ///< the button pressed whenever the dialog shows
  std::vector<int> offeredVisits;  ///< the visits (1..7) on which it shows
};

TEST_F(MenuTest, RateUsIsOfferedEveryThirdVisitUntilRatedOrNever) {
  for (const RateCase& c :
       {RateCase{"Later", {3, 6}}, RateCase{"Never", {3}}, RateCase{"RateNow", {3}}}) {
    store.deleteAll();
    std::vector<int> offered;
    for (int visit = 1; visit <= 7; ++visit) {
      load("MainMenu");
      run(0.9);
      EXPECT_FALSE(shown("MenuCanvas/RateDialog")) << c.answer << " visit " << visit;
      run(0.2);
      if (!shown("MenuCanvas/RateDialog")) continue;
      offered.push_back(visit);
      click(std::string("MenuCanvas/RateDialog/Card/") + c.answer);
      EXPECT_FALSE(shown("MenuCanvas/RateDialog"));
    }
    EXPECT_EQ(offered, c.offeredVisits) << c.answer;
    EXPECT_EQ(store.getInt(game::keys::RateCount), 7) << c.answer;
  }
}

}  // namespace
}  // namespace engine::test
