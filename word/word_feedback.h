#pragma once
// What the player sees when a word is judged, on top of the tiles' own animations: a found
// word lights its tiles (gold) and lifts them a little as they close; a rejected word turns
// its tiles red, with the letters still showing, and shakes the tile holder, so that the
// player reads what was spelt before the bar is cleared. The word is judged when its last
// letter is popped, while that letter is still on its way; the verdict shows when it has
// landed in its tile (the whole word in the bar), not before. Presentation only: it changes
// no tile's letters, timing or state that the word bar reads.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace letterloft {

class WordFeedback final : public engine::Component {
 public:
  // The tiles' holder that shakes and lifts (its anchored position is moved and put back).
  engine::RectTransform* holder = nullptr;
  engine::Color foundColor{1.0f, 0.78f, 0.2f, 1};
  // The tiles' dark letters read on this red at 5:1 (on the gold at 8:1).
  engine::Color wrongColor{0.98f, 0.5f, 0.5f, 1};
  float shakeTime = 0.45f;    // real seconds
  float shakeAmount = 22;     // canvas units, at the start; it dies away
  float shakeFrequency = 11;  // swings a second
  float liftTime = 0.8f;      // real seconds
  float liftAmount = 46;      // canvas units

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  enum class Verdict { None, Found, Wrong };
  void colourTiles(engine::Color c);
  void place(engine::Vec2 offset);
  // Shows the waiting verdict once every tile shows its letter.
  void showWhenLanded();

  Verdict _pending = Verdict::None;
  engine::EventToken _found = 0, _wrong = 0, _landed = 0, _built = 0;
  engine::Vec2 _rest{};
  bool _haveRest = false;
  float _shake = -1, _lift = -1;  // seconds since it began; < 0: not running
};

}  // namespace letterloft
