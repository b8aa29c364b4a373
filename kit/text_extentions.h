/*
 * Sets an interface text's string, moving the by-value argument in to spare a second copy.
 */
#pragma once
#include <string>

#include "engine/canvas/ui_elements.h"

namespace kit {

class TextExtentions {
 public:
  static void SetText(engine::Text& text, std::string value) { text.text = std::move(value); }
};

}  // namespace kit
