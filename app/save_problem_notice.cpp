/*
 * Polls the settings store for a save problem once a frame and mirrors it into a red band. The
 * builder makes the canvas, the band and its text, then wires the last two into the component,
 * which needs both before its first update. The component sits on the canvas and not on the band,
 * so hiding the band leaves its own object active.
 */
#include "app/save_problem_notice.h"

#include <climits>

#include "app/scene_parts.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/rect_transform.h"
#include "language/interface_texts.h"

namespace letterloft {

// In the interface's language, like every other screen text; the reason is the system's
// own wording, which a player can quote in a bug report.
std::string SaveProblemNotice::message(const std::string& reason) {
  return Text("save.problem", {reason});
}

void SaveProblemNotice::update() {
  const std::string& problem = engine::Prefs::saveProblem();
  const bool failing = !problem.empty();
  // Switched only when the state changes, not on each frame.
  if (band->activeSelf() != failing) band->setActive(failing);
  if (!failing) return;
  const std::string& reason = engine::Prefs::saveProblemReason();
  // The message is composed anew on each failing frame, so a new reason replaces the old one;
  // without a reason the problem itself fills the text.
  const std::string shown = message(reason.empty() ? problem : reason);
  if (text->text != shown) text->text = shown;
}

SaveProblemNotice& buildSaveProblemNotice() {
  auto& canvas = engine::createRectObject("SaveProblemCanvas");
  auto& c = canvas.addComponent<engine::Canvas>();
  c.referenceResolution = {scene::kCanvasWidth, scene::kCanvasHeight};
  c.matchWidthOrHeight = 0.5f;
  c.sortingOrder = INT_MAX;
  engine::dontDestroyOnLoad(canvas);
  auto& band = scene::element("SaveProblemBand", canvas.transform(), {0.5f, 1}, {0, -90}, {1040, 150});
  scene::panel(band, {0.75f, 0.1f, 0.1f, 0.95f}, 24);
  auto& text = scene::label(scene::stretch("SaveProblemText", band.transform()), "", 32, engine::Color::white);
  band.setActive(false);
  auto& notice = canvas.addComponent<SaveProblemNotice>();
  notice.band = &band;
  notice.text = &text;
  return notice;
}

}  // namespace letterloft
