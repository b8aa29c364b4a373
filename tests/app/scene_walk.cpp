/*
 * Takes a running headless session through the interface states of the "Game" scene and hands a
 * freshly built draw list for each one to a callback. The start screen, play and the power tips
 * are reached by real presses and simulated time. The later states are forced: an object is
 * switched on or instantiated, the list is built, and the object is hidden or destroyed again. All
 * states share one live scene, so this clean-up keeps one state's picture out of the next.
 */
#include "scene_walk.h"

#include <gtest/gtest.h>

#include "scenes/scene_parts.h"
#include "scenes/screens.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "tutorial/tutorial_controller.h"

namespace app_test {

namespace {

engine::GameObject& object(const char* name) {
  engine::GameObject* o = engine::findObject(name, true);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

}  // namespace

void walkSceneStates(letterloft::HeadlessSession& session,
                     const std::function<void(const std::string& state, const engine::DrawList&)>& seen) {
  engine::Engine& e = session.engine();
  while (e.activeScene() != "Game") session.frame();
  app_test::runFor(session, 1.0);
  seen("start screen", e.buildDrawList());

  app_test::press(session, "PlayButton");
  app_test::runFor(session, 1.5);
  // Goes exactly two levels down, holder to tile to part, so a Text nested deeper keeps its
  // content.
  for (auto& tile : object("LetterHolder").children())
    for (auto& part : tile->children())
      if (auto* t = part->getComponent<engine::Text>()) t->text = "Ş";
  seen("play", e.buildDrawList());

  for (const char* meter : {"RedPowerUp", "OrangePowerUp", "PurplePowerUp", "BluePowerUp"}) {
    app_test::press(session, meter);
    app_test::runFor(session, 0.6);
    seen(std::string(meter) + " tip", e.buildDrawList());
    app_test::runFor(session, 5);  // it closes by itself
  }
  for (const char* panel :
       {"RedPowerUpPanel", "OrangePowerUpPanel", "PurplePowerUpPanel", "BluePowerUpPanel"}) {
    // No frame runs while the panel is on, so the list shows it just as activation leaves it.
    object(panel).setActive(true);
    seen(panel, e.buildDrawList());
    object(panel).setActive(false);
  }
  auto* tutorials = letterloft::TutorialController::Instance;
  // A failed assertion returns from this function only: the caller carries on, with the remaining
  // states never seen.
  ASSERT_NE(tutorials, nullptr);
  for (const engine::Template* card :
       {&tutorials->tutorialWriteTemplate, &tutorials->tutorialProgressTemplate,
        &tutorials->tutorialThornTemplate, &tutorials->tutorialHandTemplate}) {
    engine::GameObject& shown = engine::instantiate(*card, &tutorials->tutorialHolder->transform());
    if (card == &tutorials->tutorialHandTemplate) {  // faded in, as the controller shows it
      for (engine::Image* i : shown.getComponentsInChildren<engine::Image>()) i->color.a = 1;
      for (engine::Text* t : shown.getComponentsInChildren<engine::Text>()) t->color.a = 1;
    }
    seen("tutorial " + shown.name, e.buildDrawList());
    engine::destroy(shown);
    // Destruction is deferred to the end of a frame; without this one the card would still be in
    // the next card's list.
    session.frame();
  }
  // The endless mode's score panels (the normal mode's screens may have removed them).
  for (const char* name : {"ScorePanel", "HighScorePanel"}) {
    // Looked up directly because object() would record a test failure for a missing panel.
    engine::GameObject* panel = engine::findObject(name, true);
    if (!panel) continue;
    const bool was = panel->activeSelf();
    panel->setActive(true);
    seen(name, e.buildDrawList());
    panel->setActive(was);
  }
  engine::GameObject& skip = object("SkipButton");
  skip.rectTransform()->setSizeDelta({120, 120});
  skip.setActive(true);
  seen("skip button", e.buildDrawList());
  skip.setActive(false);

  for (const letterloft::scene::ScreenInfo& info : letterloft::scene::kScreens) {
    if (info.screen == letterloft::scene::Screen::Start) continue;
    const char* screen = info.name;
    object(screen).setActive(true);
    // Every screen reports two states, even one that has neither button among its direct children.
    for (const char* button : {"TryAgainButton", "RestartButton"}) {
      for (auto& child : object(screen).children())
        if (child->name == std::string(button)) child->setActive(true);
      seen(std::string(screen) + " " + button, e.buildDrawList());
      for (auto& child : object(screen).children())
        if (child->name == std::string(button)) child->setActive(false);
    }
    object(screen).setActive(false);
  }
}

}  // namespace app_test
