#pragma once
// The play scene of the game-flow tests with the power-ups added the way the game scene
// wires them: four meters (each with a fill bar and an announcement panel), the effects
// component with its resume and skip buttons and edge glow, and the tip. The dictionary
// knows "AŞK". Every announcement runs straight through unless a test clears the
// one-shot flags (clearTutorialFlags).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/touch_controller.h"
#include "game/flag_ship.h"
#include "session/game_manager.h"
#include "game/play_scene.h"
#include "game/prefs_manager.h"
#include "kit/scale_button.h"
#include "language/language_controller.h"
#include "language/word_list.h"
#include "powerups/power_up.h"
#include "powerups/power_up_controller.h"
#include "powerups/tip.h"
#include "word/word_controller.h"

namespace powerups_test {

using letterloft::BallonColor;
using letterloft::BallonType;
using letterloft::Balloon;
using letterloft::PowerUp;
using letterloft::PowerUpController;
using letterloft::Tip;
using letterloft::TipState;

inline constexpr std::array<BallonColor, 4> kColors{BallonColor::Red, BallonColor::Orange,
                                                    BallonColor::Purple, BallonColor::Blue};

inline std::string colorName(BallonColor c) { return letterloft::PrefsManager::ColorName(c); }

inline const letterloft::WordList& sceneWords() {
  static const letterloft::WordList words = letterloft::WordList::Parse("AŞK\n", "power words");
  return words;
}

class PowerScene : public game_test::PlaySceneTest {
 protected:
  PowerScene() {
    letterloft::LanguageController::words = &sceneWords();
    for (BallonColor c : kColors) letterloft::FlagShip::SetFlag(flagKey(c));
  }

  static std::string flagKey(BallonColor c) {
    return std::string(letterloft::FlagShip::PowerupTutorial) + colorName(c);
  }
  static void clearTutorialFlags() {
    for (BallonColor c : kColors) engine::Prefs::DeleteKey(std::string(letterloft::FlagShip::keyPrefix) + flagKey(c));
  }

  // The play scene, then the power-ups (meters before the effects, as in the game), then
  // one frame to start them. The session has not started a game yet.
  void buildPowers() {
    build();
    session->lengthDatas = {{1, {{3, 1}}, {{3, 1}}, {{3, 1}}}};  // three 3-letter words
    engine.buildDeferred([this] {
      for (std::size_t i = 0; i < kColors.size(); ++i) meters[i] = &meter(kColors[i]);
      auto& resumeObject = engine::createRectObject("PowerUpResumeButton");
      resumeObject.addComponent<engine::Image>();
      resume = &resumeObject.addComponent<kit::ScaleButton>();
      skip = &engine::createRectObject("SkipButton", &word->gameObject().transform());
      skip->addComponent<engine::Image>();
      skipButton = &skip->addComponent<kit::ScaleButton>();
      engine::createRectObject("Label", &skip->transform());
      skip->setActive(false);
      auto& frame = engine::createRectObject("EdgeGlow");
      glow = &engine::createRectObject("Inner", &frame.transform()).addComponent<engine::Image>();
      outerGlow = &engine::createRectObject("Outer", &frame.transform()).addComponent<engine::Image>();
      outerGlow->color.a = 0.5f;
      frame.setActive(false);
      buildTip();
      ceilingMarker = &marker("Ceiling", 0, 8);

      auto& o = engine::createGameObject("PowerUpController");
      powers = &o.addComponent<PowerUpController>();
      for (std::size_t i = 0; i < kColors.size(); ++i) powers->powers[kColors[i]] = meters[i];
      powers->ceiling = ceilingMarker;
      powers->edgeGlow = glow;
      powers->wordHolder = word->letterHolder;
      powers->skipButton = skip;
      powers->resumeButton = resume;
    });
    engine.frame();
    PowerUpController::OnPower += [this](BallonColor c, const std::string& op) {
      ops.push_back(colorName(c) + " " + op);
    };
  }

  // A new game with generation stopped, so only the test's balloons are on the field.
  void startGame() {
    session->newGame();
    generator->StopGeneration();
  }

  [[nodiscard]] PowerUp& meterOf(BallonColor c) const { return *meters[static_cast<std::size_t>(c)]; }
  [[nodiscard]] float fillOf(BallonColor c) const { return meterOf(c).fill->fillAmount; }
  [[nodiscard]] engine::GameObject& panelOf(BallonColor c) const { return *meterOf(c).popup; }
  [[nodiscard]] float panelX(BallonColor c) const {
    return panelOf(c).rectTransform()->anchoredPosition().x;
  }
  [[nodiscard]] static float stored(BallonColor c) {
    return engine::Prefs::GetFloat(letterloft::PrefsManager::PowerKey(c), -1);
  }

  // A counted pop of a bare balloon (no letter, so the word bar takes nothing).
  void pop(BallonColor c, BallonType type = BallonType::Letter) {
    auto& o = engine::createGameObject("Probe");
    auto& b = o.addComponent<Balloon>();
    b.color = c;
    b.type = type;
    Balloon::OnBalloonPop(b);
    engine::destroy(o);
  }
  void pops(BallonColor c, int n) {
    for (int i = 0; i < n; ++i) pop(c);
  }

  // A balloon with a letter, of colour `c`, from the spawner.
  Balloon& spawn(char32_t letter, BallonColor c) {
    Balloon* b = generator->spawnBalloon(letter).gameObject().getComponent<Balloon>();
    b->color = c;
    return *b;
  }
  // Pops letter balloons of the given colours spelling `word`, one frame apart.
  void spell(const std::u32string& word, const std::vector<BallonColor>& colors) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      spawn(word[i], colors[i]).Pop();
      engine.frame();
    }
  }

  // Fills a meter to one short of full, then pops the last balloon: the announcement.
  void fillUp(BallonColor c) {
    meterOf(c).setAmount(meterOf(c).max - 1);
    pop(c);
  }

  [[nodiscard]] bool saw(const std::string& op) const {
    return std::find(ops.begin(), ops.end(), op) != ops.end();
  }
  // Runs frames until `op` has been seen (at most `seconds`).
  void runUntil(const std::string& op, double seconds = 5) {
    for (double t = 0; t < seconds && !saw(op); t += kFrame) engine.frame();
  }

  std::array<PowerUp*, 4> meters{};
  PowerUpController* powers = nullptr;
  kit::ScaleButton* resume = nullptr;
  kit::ScaleButton* skipButton = nullptr;
  engine::GameObject* skip = nullptr;
  engine::Image* glow = nullptr;
  engine::Image* outerGlow = nullptr;
  engine::GameObject* ceilingMarker = nullptr;
  Tip* tip = nullptr;
  engine::Text* tipText = nullptr;
  engine::Image* tipBackground = nullptr;
  std::vector<std::string> ops;

 private:
  PowerUp& meter(BallonColor c) {
    auto& o = engine::createRectObject(colorName(c) + "PowerUp");
    auto& fill = engine::createRectObject("Fill", &o.transform()).addComponent<engine::Image>();
    fill.filled = true;
    auto& panel = engine::createRectObject(colorName(c) + "Panel");
    panel.rectTransform()->setAnchoredPosition({1500, 120});
    panel.setActive(false);
    auto& m = o.addComponent<PowerUp>();
    m.color = c;
    m.fill = &fill;
    m.popup = &panel;
    return m;
  }

  void buildTip() {
    auto& holder = engine::createRectObject("Tip");
    holder.rectTransform()->setSizeDelta({2000, 150});
    holder.rectTransform()->setPivot({1, 0});
    tip = &holder.addComponent<Tip>();
    tip->holder = holder.rectTransform();
    tipBackground = &holder.addComponent<engine::Image>();
    auto& text = engine::createRectObject("Description", &holder.transform());
    text.rectTransform()->setSizeDelta({2000, 150});
    tipText = &text.addComponent<engine::Text>();
    tip->descriptionText = tipText;
    tip->background = tipBackground;
  }
};

}  // namespace powerups_test
