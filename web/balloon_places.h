#pragma once
// Where the balloons show on the page, for the page's trace: the browser test touches
// balloons there, as a player would, and the trace is the only view it has of the game.
// One line of kind "places":
//   {"kind": "places", "length": 3, "prefix": "A", "word": "AŞK",
//    "next": {"name": "Balloon 2", "letter": "Ş", "x": 180.5, "y": 402.0},
//    "balloons": [{"name": ..., "letter": ..., "x": ..., "y": ...}, ...],
//    "buttons": [{"name": "PowerUpResumeButton", "x": ..., "y": ...}], "empty": {"x": ..., "y": ...}}
// x and y are CSS pixels from the canvas's top-left corner; "balloons" holds every balloon
// a touch would pop now; "word" is a real word of the bar's length that starts with the
// letters in the bar and that those balloons can finish, "next" the lowest balloon with
// its next letter (both absent when there is none, or no game is on); "buttons" the
// buttons a touch would press now (by the names scripts use), "empty" a point where a
// touch meets nothing (absent when there is none).
#include "engine/core/math.h"
#include "engine/render/picture_fit.h"

namespace engine {
class Engine;
}

namespace letterloft {
class Trace;
}

namespace letterloft::web {

// `fit`: where the game's picture sits in the canvas; `pixelsPerCssPixel`: the canvas's
// device pixel ratio (canvas pixels per CSS pixel).
void tracePlaces(Trace& trace, engine::Engine& engine, const engine::PictureFit& fit,
                 float pixelsPerCssPixel);

}  // namespace letterloft::web
