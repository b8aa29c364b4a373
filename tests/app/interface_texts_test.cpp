// The interface texts of every shipped language: each gives every key, and every text the
// game scene shows fits its box at the three screen shapes (phone, tall phone, tablet).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/headless_runner.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "game/asset_dirs.h"
#include "language/interface_texts.h"
#include "language/language_controller.h"
#include "language/language_info.h"
#include "players/pointer_driver.h"
#include "tutorial/tutorial_controller.h"

namespace {

namespace fs = std::filesystem;
using letterloft::AssetDirs;

// The codes must come back in ascending order: the switch test below searches them with
// std::upper_bound.
std::vector<std::string> ShippedLanguages() {
  return letterloft::LanguageCodes(fs::path(LETTERLOFT_ASSET_DIR) / "languages");
}

TEST(InterfaceTextsTest, EveryShippedLanguageGivesEveryKeyAndNoOther) {
  const std::vector<std::string_view> required = letterloft::RequiredTextKeys();
  const std::set<std::string_view> keys(required.begin(), required.end());
  // The set drops duplicates, so the sizes differ only when the required list names a key twice.
  ASSERT_EQ(keys.size(), required.size()) << "a key stands twice";
  const auto turkish =
      letterloft::ReadLanguageInfo(fs::path(LETTERLOFT_ASSET_DIR) / "languages/tr-tr").texts;
  // With an empty folder the loop below would check nothing and still pass.
  ASSERT_GE(ShippedLanguages().size(), 2u);
  for (const std::string& code : ShippedLanguages()) {
    const auto info =
        letterloft::ReadLanguageInfo(fs::path(LETTERLOFT_ASSET_DIR) / "languages" / code);
    for (const std::string_view key : keys) {
      // The search goes by string_view, while turkish.at below takes the map's own key type, hence
      // the std::string made there.
      const auto it = info.texts.find(key);
      if (it == info.texts.end()) {
        ADD_FAILURE() << code << " lacks the text \"" << key << "\"";
        // Skips the checks that would read through the end iterator; the remaining keys are still
        // looked at.
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << code << " " << key;
      // The same numbers and words go in as in Turkish.
      for (const char* mark : {"{1}", "{2}"}) {
        // Both sides are yes-or-no answers, so a mark must stand in both texts or in neither. If
        // Turkish has {1} alone, a translation passes with {1} alone and fails with {2} added or
        // {1} left out. How often a mark occurs does not matter.
        EXPECT_EQ(it->second.find(mark) != std::string::npos,
                  turkish.at(std::string(key)).find(mark) != std::string::npos)
            << code << " " << key << " " << mark;
      }
    }
    // The other direction: the loop above asks only for required keys, so a misspelt extra one
    // shows up here.
    for (const auto& [key, text] : info.texts)
      EXPECT_TRUE(keys.count(key)) << code << " has an unknown key " << key;
  }
}

struct Shape {
  const char* name;
  letterloft::ScreenSetting screen;
};

TEST(InterfaceTextsTest, EveryTextOfTheGameSceneFitsItsBoxInEveryLanguageAndShape) {
  const engine::SdlFontMetrics metrics(
      (AssetDirs::assets() / "fonts/DejaVuSans-Bold.ttf").string());
  const Shape shapes[] = {
      {"phone", {1080, 1920}}, {"tall phone", {1080, 2400}}, {"tablet", {1536, 2048}}};
  for (const std::string& code : ShippedLanguages()) {
    for (const Shape& shape : shapes) {
      auto o = app_test::headlessOptions(5, 1000);
      o.language = code;
      o.screen = shape.screen;
      std::ostringstream err;
      // Each pair of language and shape gets its own session and data folder. The session is
      // handed err as its stream, so err is declared first and outlives it.
      letterloft::HeadlessSession session(o, letterloft::Script{}, app_test::freshDir() / "data",
                                          err);
      ASSERT_TRUE(session.ok()) << err.str();
      while (session.engine().activeScene() != "Game") session.frame();
      session.frame();
      session.frame();
      // The tutorial cards are made when a tutorial opens: make each once to measure it.
      ASSERT_NE(letterloft::TutorialController::Instance, nullptr);
      auto& tutorial = *letterloft::TutorialController::Instance;
      // This has to come before the walk over the roots, which measures only objects that already
      // exist.
      for (const engine::Template* t :
           {&tutorial.tutorialWriteTemplate, &tutorial.tutorialProgressTemplate,
            &tutorial.tutorialThornTemplate})
        (void)engine::instantiate(*t);
      int checked = 0;
      for (const auto& root : session.engine().roots()) {
        for (engine::Text* text : root->getComponentsInChildren<engine::Text>(true)) {
          // The size counts UTF-8 bytes, not letters: "10" and a lone "Ş" (two bytes) are passed
          // over, while three bytes or more are measured.
          if (text->text.empty() || text->text.size() <= 2) continue;  // digits, "+1", glyphs
          const engine::RectTransform* rt = text->gameObject().rectTransform();
          if (!rt) continue;
          const float width = rt->rect().w;
          const float measured = metrics.measure(text->text, text->fontSize).x;
          ++checked;
          // One unit of slack: in a box 200 wide, 200.6 passes and 201.5 fails. Only widths are
          // compared.
          EXPECT_LE(measured, width + 1)
              << code << " at " << shape.name << ": \"" << text->text << "\" ("
              << text->gameObject().name << ") is " << measured << " wide in a box of " << width;
        }
      }
      // Guards against a walk that finds hardly any text and so passes without testing much; 21
      // measured texts are the fewest accepted.
      EXPECT_GT(checked, 20) << code << " " << shape.name;
    }
  }
}

// The label of the named active object's "Label" child.
std::string LabelOf(const char* name) {
  engine::GameObject* o = letterloft::PointerDriver::findActive(name);
  // A readable marker instead of a null access, so a failed comparison names the missing object.
  if (!o) return "<no " + std::string(name) + ">";
  // Returns at the first Text found, without looking at its object's name.
  for (engine::Text* t : o->getComponentsInChildren<engine::Text>(true)) return t->text;
  return "<no label>";
}

TEST(InterfaceTextsTest, TheStartScreensSwitchGoesToTheNextLanguageAndTheChoiceSurvivesARestart) {
  const fs::path data = app_test::freshDir() / "data";
  // Both starts share the captured data folder and set no language, so a second start can learn of
  // the choice only from what the first one stored.
  auto start = [&](std::unique_ptr<letterloft::HeadlessSession>& session, std::ostringstream& err) {
    session = std::make_unique<letterloft::HeadlessSession>(app_test::headlessOptions(5, 1000),
                                                            letterloft::Script{}, data, err);
    ASSERT_TRUE(session->ok()) << err.str();
    while (session->engine().activeScene() != "Game") session->frame();
    app_test::runFor(*session, 1);
  };
  // Declared before the sessions that write to them, and therefore destroyed after them.
  std::ostringstream err1, err2;
  std::unique_ptr<letterloft::HeadlessSession> first;
  start(first, err1);
  // Nothing is stored in the fresh folder yet, so this is the default language.
  EXPECT_EQ(letterloft::LanguageController::SelectedInfo().code, "tr-tr");
  EXPECT_EQ(LabelOf("PlayButton"), "Oyna");
  EXPECT_EQ(LabelOf("LanguageButton"), "Dil: Türkçe");
  // The next language in code order, the first after the last.
  const auto codes = ShippedLanguages();
  // Finds the first code greater than "tr-tr". With aa, tr-tr, zz that is zz; with aa, tr-tr it is
  // the end, and the choice wraps round to aa.
  const auto after = std::upper_bound(codes.begin(), codes.end(), std::string("tr-tr"));
  const std::string next = after == codes.end() ? codes.front() : *after;
  const auto nextInfo =
      letterloft::ReadLanguageInfo(fs::path(LETTERLOFT_ASSET_DIR) / "languages" / next);
  app_test::press(*first, "LanguageButton");
  app_test::runFor(*first, 1);
  EXPECT_EQ(letterloft::LanguageController::SelectedInfo().code, next);
  EXPECT_EQ(LabelOf("PlayButton"), nextInfo.texts.at("play"));
  EXPECT_EQ(LabelOf("LanguageButton"), nextInfo.texts.at("language") + ": " + nextInfo.name);
  // The dictionary must change along with the labels: the new language's tutorial word counts, and
  // the Turkish word below no longer does.
  EXPECT_TRUE(letterloft::LanguageController::isWord(nextInfo.tutorialWord));
  EXPECT_FALSE(letterloft::LanguageController::isWord(U"AŞK"));
  // Ends the first session before the second opens the same data folder, as a real restart would.
  first.reset();

  std::unique_ptr<letterloft::HeadlessSession> second;
  start(second, err2);
  EXPECT_EQ(letterloft::LanguageController::SelectedInfo().code, next) << "the choice is stored";
  EXPECT_EQ(LabelOf("PlayButton"), nextInfo.texts.at("play"));
}

}  // namespace
