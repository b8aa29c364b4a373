#pragma once
// One tile of the word bar: a square background, the letter's text and a "Center" child
// into which a picked letter's glyph flies. The word bar creates the tiles, fills their
// text and plays their animations; each tile resizes itself when the bar announces a new
// tile size (WordController::onResize).
#include <string>
#include <string_view>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

namespace letterloft {

class WordController;

class WordLetter final : public engine::Component {
 public:
  // Length of the open, close and bounce tweens and of each half of the wrong flash
  // (real seconds for the tweens, scaled seconds for the colour fades).
  static constexpr float AnimTime = 0.3f;
  static constexpr float WrongFadeTime = 0.2f;
  static constexpr float BounceScale = 1.5f;

  // The child named "Center": the end point of a letter's flight. The word bar looks it
  // up by name and stores it here at every flight. Owned by the tile's object.
  engine::Transform* center = nullptr;
  // The tile's letter; empty while the tile waits for its letter or while it is in flight.
  engine::Ref<engine::Text> display;
  // The background, recoloured by the wrong flash.
  engine::Ref<engine::Image> bg;
  // Course of the opening pop, over progress 0..1 (authored; the default overshoots a
  // little before settling at full size).
  engine::AnimationCurve popIn{{0, 0, 0, 2.5f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}};
  // Course of the bounce when a letter lands: out to the bounce scale and back.
  engine::AnimationCurve bouncing{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  // The tile's own rectangle, taken when the tile starts.
  engine::RectTransform* rect = nullptr;

  void handleResize(float size, float animTime);
  // Scale 0 -> 1 over AnimTime along popIn (a tile is made at scale 0).
  void openAnim();
  // Scale -> 0 over AnimTime, linear.
  void closeAnim();
  // Scale -> 1.5 over AnimTime along bouncing; set back to 1 when it ends.
  void bounce();
  // Background to red over 0.2 s, then back to the colour it had before, and the text is
  // emptied when the red is reached.
  void wrongAnim();
  // Shows `L` (UTF-32) as the tile's letter.
  void setLetter(std::u32string_view L);
  // Destroys the tile's object (at the end of the frame).
  void destroy();

  // Whether the tile shows a letter (a letter in flight does not count yet).
  [[nodiscard]] bool hasLetter() const { return display && !display->text.empty(); }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  // The bar whose onResize this tile listens to, and the token of that subscription.
  engine::Ref<WordController> _bar;
  engine::EventToken _resizeToken = 0;
};

}  // namespace letterloft
