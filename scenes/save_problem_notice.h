#pragma once
// While the stored settings cannot be saved (a full or read-only disk), a band at the top of
// the screen tells the player so, with the system's reason; it goes away once a save
// succeeds. It lives for the process, above every scene's interface and below the ads'
// full-screen pictures (a real ad covers the whole game).
//
// The band keeps to the top bar of the safe area (which holds no button) and stops short of
// the screen's top-right corner, where a full-screen ad has its close button; it takes no
// press, so whatever lies under it stays pressable.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace letterloft {

class SaveProblemNotice final : public engine::Component {
 public:
  // Canvas units: the band's height (inside the top bar), its gap to the safe area's top
  // and left edges, and the room it leaves at the right for an ad's close button.
  static constexpr float kBandHeight = 136;
  static constexpr float kEdgeGap = 10;
  static constexpr float kCloseButtonRoom = 340;
  // The text's size, smaller where the widest line would not fit the band (a narrow
  // screen), and its margin inside the band.
  static constexpr float kFontSize = 32;
  static constexpr float kTextMargin = 16;

  // The band (shown while saving fails) and its text; wired by buildSaveProblemNotice.
  engine::GameObject* band = nullptr;
  engine::Text* text = nullptr;
  engine::Canvas* canvas = nullptr;

  // The text shown for a reason ("No space left on device").
  [[nodiscard]] static std::string message(const std::string& reason);

 protected:
  void update() override;

 private:
  // Places the band in the safe area's top bar of the current screen; then the text's
  // size for `shown`.
  void place(const std::string& shown);
  // What the band and its text were last laid out for: the screen, its insets, the text.
  engine::Vec2 _placedFor{0, 0};
  float _placedInset = -1;
  std::string _placedText;
};

// The notice's own canvas, drawn above the game's and below the ads', kept across scene
// loads.
SaveProblemNotice& buildSaveProblemNotice();

}  // namespace letterloft
