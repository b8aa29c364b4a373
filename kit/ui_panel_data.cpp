/*
 * Gives back a copied colour with only its alpha changed.
 */
#include "kit/ui_panel_data.h"

namespace kit {

engine::Color UIPanelData::ColorWithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace kit
