#pragma once
// The glyph wobble of every balloon as one pass a frame: each glyph's segment advances by
// the frame's scaled time and its rotation is set along the segment, in a tight loop over
// the glyphs. The end of a segment, with its new random target, is left to the glyph's
// own wobble routine, which waits on a flag in its place among the routines, so the
// random draws come in the same order as if every glyph ran the whole wobble itself.
//
// The pass runs in the update step on a hidden object that the first wobbling glyph of a
// scene makes; it moves a glyph from the frame after its wobble started.
#include <vector>

#include "engine/core/component.h"

namespace letterloft {

class Letter;

class LetterWobble final : public engine::Component {
 public:
  // Starts moving `letter` from the next frame on (makes the pass's object if need be).
  static void add(Letter& letter);
  // Stops moving it. If this frame's pass moved it before its own routine's turn came,
  // that move is taken back, as if the routine had been stopped before it ran.
  static void remove(Letter& letter);
  [[nodiscard]] static std::size_t count() { return _letters.size(); }

 protected:
  void update() override;
  void onDestroy() override;

 private:
  static void reset();
  static inline std::vector<Letter*> _letters;
  static inline LetterWobble* _pass = nullptr;
  friend struct LetterWobbleReset;
};

}  // namespace letterloft
