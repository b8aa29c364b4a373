/*
 * Builds a set of coloured rectangles on the first showing and afterwards only rewinds a clock to
 * replay them. Each frame computes a piece's position and angle afresh from its start values and
 * the elapsed time, so no error builds up between frames. Once the last piece is out, update does
 * nothing until the next onEnable.
 */
#include "ui/confetti.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/time.h"

namespace letterloft {

namespace {

// A fixed sequence in [0, 1) per `salt`: a hash of the piece's number, so that a piece's
// place, speed and spin do not follow each other.
float spread(int i, float salt) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^
                    static_cast<std::uint32_t>(salt * 1000.0f) * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

}  // namespace

void Confetti::make() {
  for (int i = 0; i < count; ++i) {
    auto& o = engine::createRectObject("Confetti", &transform());
    auto* rt = o.rectTransform();
    rt->setSizeDelta({18 + 10 * spread(i, 0.3f), 26 + 14 * spread(i, 0.7f)});
    auto& img = o.addComponent<engine::Image>();
    img.raycastTarget = false;
    if (!colors.empty()) img.color = colors[static_cast<std::size_t>(i) % colors.size()];
    // With the default area, start heights run from 1000 to just under 2920, above the top edge at
    // 960, so the pieces arrive spread over time.
    _pieces.push_back({&o,
                       {(spread(i, 0.1f) - 0.5f) * area.x, area.y / 2 + 40 + spread(i, 0.5f) * area.y},
                       fallSpeed * (0.7f + 0.6f * spread(i, 0.9f)), 30 + 50 * spread(i, 0.2f),
                       (spread(i, 0.4f) - 0.5f) * 720, spread(i, 0.8f) * 6.283f});
  }
}

void Confetti::onEnable() {
  if (_pieces.empty()) make();
  _t = 0;
  _running = true;
  update();
}

void Confetti::update() {
  if (!_running) return;
  _t += engine::Time::unscaledDeltaTime();
  bool anyLeft = false;
  for (const Piece& p : _pieces) {
    const float y = p.start.y - p.speed * _t;
    const float x = p.start.x + p.sway * std::sin(_t * 3 + p.phase);
    p.object->rectTransform()->setAnchoredPosition({x, y});
    p.object->transform().setLocalEulerAngles({0, 0, p.spin * _t});
    // The 60 units below the edge clear even the tallest piece, under 40 units high, at any angle.
    anyLeft = anyLeft || y > -area.y / 2 - 60;
  }
  _running = anyLeft;
}

}  // namespace letterloft
