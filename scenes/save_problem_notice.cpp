#include "scenes/save_problem_notice.h"

#include <algorithm>

#include "scenes/scene_parts.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "services/ad_sdk.h"
#include "language/interface_texts.h"

namespace letterloft {

// In the interface's language, like every other screen text; the reason is the system's
// own wording, which a player can quote in a bug report. Three short lines: the band
// leaves the screen's top-right corner free.
std::string SaveProblemNotice::message(const std::string& reason) {
  return Text("save.problem", {reason});
}

void SaveProblemNotice::update() {
  const std::string& problem = engine::Prefs::saveProblem();
  const bool failing = !problem.empty();
  if (band->activeSelf() != failing) band->setActive(failing);
  if (!failing) return;
  const std::string& reason = engine::Prefs::saveProblemReason();
  const std::string shown = message(reason.empty() ? problem : reason);
  place(shown);
  if (text->text != shown) text->text = shown;
}

// The safe area is in pixels from the bottom-left; the canvas shows scaleFactor pixels a
// unit. Placed again only when the screen or its safe area changes.
void SaveProblemNotice::place(const std::string& shown) {
  const engine::Rect safe = engine::Screen::safeArea();
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  const float scale = canvas ? canvas->scaleFactor() : 1;
  const float top = (screen.y - (safe.y + safe.h)) / scale;
  const float left = safe.x / scale;
  if (screen.x == _placedFor.x && screen.y == _placedFor.y && top + left == _placedInset &&
      shown == _placedText)
    return;
  _placedFor = screen;
  _placedInset = top + left;
  _placedText = shown;
  engine::RectTransform* rt = band->rectTransform();
  rt->setAnchors({0, 1}, {1, 1});
  rt->setPivot({0, 1});
  rt->setAnchoredPosition({left + kEdgeGap, -(top + kEdgeGap)});
  rt->setSizeDelta({-(left + kEdgeGap + kCloseButtonRoom), kBandHeight});
  // The widest line at kFontSize, against the band's inner width (canvas units).
  const float room = screen.x / scale - (left + kEdgeGap + kCloseButtonRoom) - 2 * kTextMargin;
  const engine::FontMetrics& fonts = engine::Engine::current().fonts();
  float widest = 0;
  for (std::size_t from = 0; from <= shown.size();) {
    const std::size_t end = std::min(shown.find('\n', from), shown.size());
    widest = std::max(widest, fonts.measure(shown.substr(from, end - from), kFontSize).x);
    from = end + 1;
  }
  text->fontSize = widest > room && widest > 0 ? kFontSize * room / widest : kFontSize;
}

SaveProblemNotice& buildSaveProblemNotice() {
  auto& root = engine::createRectObject("SaveProblemCanvas");
  auto& c = root.addComponent<engine::Canvas>();
  c.referenceResolution = {scene::kCanvasWidth, scene::kCanvasHeight};
  c.matchWidthOrHeight = 0.5f;
  c.sortingOrder = AdSdk::kFullScreenSortingOrder - 1;
  engine::dontDestroyOnLoad(root);
  auto& band = engine::createRectObject("SaveProblemBand", &root.transform());
  scene::panel(band, {0.75f, 0.1f, 0.1f, 0.95f}, 24).raycastTarget = false;
  auto& text = scene::label(scene::stretch("SaveProblemText", band.transform()), "", SaveProblemNotice::kFontSize,
                            engine::Color::white);
  band.setActive(false);
  auto& notice = root.addComponent<SaveProblemNotice>();
  notice.band = &band;
  notice.text = &text;
  notice.canvas = &c;
  return notice;
}

}  // namespace letterloft
