#pragma once
// Changes the alpha of an interface element's colour, keeping red, green and blue.
#include "engine/canvas/ui_elements.h"

namespace kit {

class ColorExtentions {
 public:
  static void changeAlpha(engine::Image& img, float alpha) { img.color.a = alpha; }
  static void changeAlpha(engine::Text& txt, float alpha) { txt.color.a = alpha; }
};

}  // namespace kit
