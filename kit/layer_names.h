#pragma once
// Names of object layers. The engine numbers layers 0..31; this table gives them names
// for ExtensionMethods::SetLayer. The built-in names are Default (0), TransparentFX (1),
// Ignore Raycast (2), Water (4) and UI (5); the game defines its own (RedLine = 9, ...).
#include <string>

namespace kit {

class LayerNames {
 public:
  // The layer's number, or -1 when no layer has that name.
  [[nodiscard]] static int NameToLayer(const std::string& name);
  // Names `layer` (0..31); a name given again moves to the new number. ArgumentError for
  // a number out of range or an empty name.
  static void define(const std::string& name, int layer);
};

}  // namespace kit
