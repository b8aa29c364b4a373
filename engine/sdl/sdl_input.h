#pragma once
// Raw input from SDL events: mouse buttons and motion and touch fingers become pointer
// input in window pixels (in the pixels of the screen the game poses as, when it does:
// SdlWindow::setLayoutSize), Escape and the Android back key become Back, the P key
// PauseKey, closing the window becomes Quit, a size change becomes WindowResized. Touch
// events that SDL makes up from the mouse (and mouse events made up from touch) are
// dropped, so each press arrives once. Every event goes past the window first (focus,
// minimising, the fullscreen keys: see SdlWindow::handleEvent).
//
// A finger's place is mapped once, from the window to the picture (SdlWindow::fit): SDL's
// renderer rewrites a queued touch event into its current viewport (which changes as it
// draws, and which clamps a touch on the bars to the picture's edge), so the place the
// finger had on the window is taken before it does (an event filter, set while any
// SdlInput lives) and used instead.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/input_events.h"

union SDL_Event;

namespace engine {

class SdlWindow;

class SdlInput final : public InputBackend {
 public:
  // `window` must outlive this; it converts window points to pixels.
  explicit SdlInput(SdlWindow& window);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void poll(std::vector<RawInput>& out) override;
  // Sleeps until an event comes or `timeoutMs` milliseconds pass, then translates what
  // has come (a paused game waits here for its window to come back).
  void wait(std::vector<RawInput>& out, int timeoutMs);
  // Sleeps until an event comes or `timeoutMs` milliseconds pass, leaving the event queued
  // for the next poll (a frame whose picture stands still waits here).
  void waitForEvent(int timeoutMs);
  // Translates one event (what poll does for each one SDL has queued).
  void translate(const SDL_Event& event, std::vector<RawInput>& out);

 private:
  [[nodiscard]] Vec2 fromPoints(int x, int y) const;
  [[nodiscard]] Vec2 fromTouch(float x, float y) const;
  [[nodiscard]] int fingerPointer(std::int64_t finger, bool pressing);

  SdlWindow& _window;
  // Fingers down -> pointer ids, lowest free id first (0 = the first finger, like the mouse).
  std::map<std::int64_t, int> _fingers;
};

}  // namespace engine
