// Every text of the "Game" scene reads at 4.5:1 or more against what is drawn behind it,
// in each of the scene's states: the start screen, play (with letters in the tiles), the
// tip of each power, each power's announcement, the tutorial cards, the score panels, the
// skip button, the win and game-over screens and the developer strip. A text in a ring (an outline) is measured against its
// ring; any other text against the interface drawn under its middle, translucent layers
// blended over the first opaque one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/scene_parts.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/draw_list.h"
#include "field/color_controller.h"
#include "players/pointer_driver.h"
#include "tutorial/tutorial_controller.h"

namespace {

using letterloft::ColorController;

struct Reading {
  std::string state, text, source;
  float ratio;
};

float cross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool covers(const engine::DrawItem& it, engine::Vec2 p) {
  if (it.kind != engine::DrawKind::Triangles) return false;  // pictures and texts: see-through
  for (std::size_t i = 0; i + 2 < it.vertices.size(); i += 3) {
    const engine::Vec2 a = it.vertices[i].pos, b = it.vertices[i + 1].pos, c = it.vertices[i + 2].pos;
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
  }
  return false;
}

engine::Color over(engine::Color top, engine::Color under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// What is drawn under item `i`'s middle: the interface's layers down to the first opaque
// one, blended; the sky where the world shows through.
engine::Color behind(const engine::DrawList& list, std::size_t i) {
  const engine::Rect box = app_test::boxOf(list.items[i]);
  const engine::Vec2 middle{box.x + box.w / 2, box.y + box.h / 2};
  std::vector<engine::Color> layers;
  engine::Color base = letterloft::scene::kSky;
  for (std::size_t j = i; j-- > list.worldItems;) {
    const engine::DrawItem& it = list.items[j];
    if (!covers(it, middle) || it.vertices.empty()) continue;
    const engine::Color c = it.vertices.front().color;
    if (c.a >= 0.99f) {
      base = c;
      break;
    }
    if (c.a > 0) layers.push_back(c);
  }
  for (auto l = layers.rbegin(); l != layers.rend(); ++l) base = over(*l, base);
  return base;
}

void readAll(engine::Engine& e, const std::string& state, std::vector<Reading>& out) {
  const engine::DrawList list = e.buildDrawList();
  for (std::size_t i = list.worldItems; i < list.items.size(); ++i) {
    const engine::DrawItem& it = list.items[i];
    if (it.kind != engine::DrawKind::Text || it.text.empty() || it.vertices.empty()) continue;
    const engine::Color ink = it.vertices.front().color;
    if (ink.a < 0.6f) continue;  // a soft shadow under a text, not a text to read
    const bool ringed = it.outline > 0 && it.outlineColor.a >= 0.99f;
    const engine::Color back = ringed ? it.outlineColor : behind(list, i);
    out.push_back({state, it.text, it.source, ColorController::ContrastRatio(over(ink, back), back)});
  }
}

engine::GameObject& object(const char* name) {
  engine::GameObject* o = engine::findObject(name, true);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

TEST(ContrastTest, EveryTextReadsAtFourAndAHalfToOne) {
  auto options = app_test::headlessOptions(5, 1000);
  options.dev = true;  // the developer strip's texts too
  std::ostringstream err;
  letterloft::HeadlessSession session(options, {}, app_test::freshDir() / "data", err);
  ASSERT_TRUE(session.ok()) << err.str();
  engine::Engine& e = session.engine();
  while (e.activeScene() != "Game") session.frame();
  app_test::runFor(session, 1.0);
  std::vector<Reading> readings;
  readAll(e, "start screen", readings);

  app_test::press(session, "PlayButton");
  app_test::runFor(session, 1.5);
  for (auto& tile : object("LetterHolder").children())
    for (auto& part : tile->children())
      if (auto* t = part->getComponent<engine::Text>()) t->text = "Ş";
  readAll(e, "play", readings);

  for (const char* meter : {"RedPowerUp", "OrangePowerUp", "PurplePowerUp", "BluePowerUp"}) {
    app_test::press(session, meter);
    app_test::runFor(session, 0.6);
    readAll(e, std::string(meter) + " tip", readings);
    app_test::runFor(session, 5);  // it closes by itself
  }
  for (const char* panel :
       {"RedPowerUpPanel", "OrangePowerUpPanel", "PurplePowerUpPanel", "BluePowerUpPanel"}) {
    object(panel).setActive(true);
    readAll(e, panel, readings);
    object(panel).setActive(false);
  }
  auto* tutorials = letterloft::TutorialController::Instance;
  ASSERT_NE(tutorials, nullptr);
  for (const engine::Template* card : {&tutorials->tutorialWriteTemplate, &tutorials->tutorialProgressTemplate,
                                       &tutorials->tutorialThornTemplate}) {
    engine::GameObject& shown = engine::instantiate(*card, &tutorials->tutorialHolder->transform());
    readAll(e, "tutorial " + shown.name, readings);
    engine::destroy(shown);
    session.frame();
  }
  // The endless mode's score panels (the normal mode's screens may have removed them).
  for (const char* name : {"ScorePanel", "HighScorePanel"}) {
    engine::GameObject* panel = engine::findObject(name, true);
    if (!panel) continue;
    const bool was = panel->activeSelf();
    panel->setActive(true);
    readAll(e, name, readings);
    panel->setActive(was);
  }
  engine::GameObject& skip = object("SkipButton");
  skip.rectTransform()->setSizeDelta({120, 120});
  skip.setActive(true);
  readAll(e, "skip button", readings);
  skip.setActive(false);

  for (const char* screen : {"WinScreen", "GameOverNormal", "GameOverEndless"}) {
    object(screen).setActive(true);
    for (const char* button : {"TryAgainButton", "RestartButton"}) {
      for (auto& child : object(screen).children())
        if (child->name == std::string(button)) child->setActive(true);
      readAll(e, std::string(screen) + " " + button, readings);
      for (auto& child : object(screen).children())
        if (child->name == std::string(button)) child->setActive(false);
    }
    object(screen).setActive(false);
  }

  EXPECT_GT(readings.size(), 40u);
  for (const Reading& r : readings)
    EXPECT_GE(r.ratio, 4.5f) << r.state << ": \"" << r.text << "\" (" << r.source << ")";
}

}  // namespace
