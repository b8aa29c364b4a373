#pragma once
// The four balloon colours and the materials made from them: one for the letter glyph and
// one for the string of each colour. Our renderers draw flat colours, so a "shader" is the
// rule that turns the balloon colour into the colour a part is drawn in, and a material is
// that colour with the draw order it asks for.
#include <functional>
#include <map>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/game.h"

namespace letterloft {

struct Material {
  engine::Color color;
  // Draw order among the balloon's parts (the string's queue puts it behind the body).
  int sortingOrder = 0;
};

// How a part is drawn given the "_Color" of its material.
using Shader = std::function<engine::Color(engine::Color)>;

class ColorController final : public engine::Component {
 public:
  static ColorController* Instance;

  // The scene's palette; starts as DefaultColors().
  std::map<BallonColor, engine::Color> materialDict;
  // Defaults: the glyph is white (its dark ring sets it off the body); the string is a
  // darker shade of the balloon's colour.
  Shader letterShader;
  Shader stringShader;
  // Draw order of the string materials (the queue below the body's, so it hangs behind).
  int stringRenderQueue = -1;

  ColorController();

  // Red, orange, purple and blue, chosen to stay apart from each other and from the sky.
  [[nodiscard]] static std::map<BallonColor, engine::Color> DefaultColors();
  // The picture of the colour's own mark ("symbol-red" ...), drawn on its balloons and on
  // its meter, so the colours are told apart by shape too: a triangle pointing down (red),
  // a diamond (orange), a ring (purple), a star (blue).
  [[nodiscard]] static const char* SymbolArt(BallonColor color);

  // WCAG contrast ratio of two opaque colours (1 to 21; alpha is ignored).
  [[nodiscard]] static float ContrastRatio(engine::Color a, engine::Color b);
  // The colour of a text on `background`: white where it reads at 4.5:1 or more, else the
  // near-black of the letters' ring.
  [[nodiscard]] static engine::Color TextColorOn(engine::Color background);
  static constexpr engine::Color kDarkText{0.06f, 0.05f, 0.1f, 1};

  // Builds one letter and one string material per entry of materialDict, in map order.
  void init();
  // The colour's letter material; a random entry's when the colour has none.
  [[nodiscard]] Material MaterialForColor(BallonColor color) const;
  [[nodiscard]] Material StringForColor(BallonColor color) const;
  // materialDict[color]; white when the palette lacks it.
  [[nodiscard]] engine::Color GetColor(BallonColor color) const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  [[nodiscard]] static Material pick(const std::map<BallonColor, Material>& m, BallonColor color);
  std::map<BallonColor, Material> _materials;
  std::map<BallonColor, Material> _stringMaterials;
};

}  // namespace letterloft
