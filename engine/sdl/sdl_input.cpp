#include "engine/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/sdl_window.h"

namespace engine {

namespace {
constexpr int kMousePointer = 0;

bool isBackKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  const SDL_Scancode code = key.keysym.scancode;
  return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK ||
         key.keysym.sym == SDLK_AC_BACK;
}

void push(std::vector<RawInput>& out, RawInputKind kind, Vec2 position = {}, int pointer = 0) {
  out.push_back(RawInput{kind, position, pointer});
}

// Closing the last window sends both a close and a quit event; one Quit is enough.
void pushQuit(std::vector<RawInput>& out) {
  const auto isQuit = [](const RawInput& in) { return in.kind == RawInputKind::Quit; };
  if (std::none_of(out.begin(), out.end(), isQuit)) push(out, RawInputKind::Quit);
}
}  // namespace

void SdlInput::poll(std::vector<RawInput>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate(event, out);
}

void SdlInput::wait(std::vector<RawInput>& out, int timeoutMs) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeoutMs)) translate(event, out);
  poll(out);
}

void SdlInput::waitForEvent(int timeoutMs) {
  if (timeoutMs > 0) (void)SDL_WaitEventTimeout(nullptr, timeoutMs);
}

Vec2 SdlInput::fromPoints(int x, int y) const {
  const Vec2 scale = _window.pixelsPerPoint();
  return _window.fit().toLayout({static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y});
}

Vec2 SdlInput::fromTouch(float x, float y) const {
  const Vec2 size = _window.pixelSize();
  return _window.fit().toLayout({x * size.x, y * size.y});
}

int SdlInput::fingerPointer(std::int64_t finger, bool pressing) {
  if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
  int id = 0;
  while (std::any_of(_fingers.begin(), _fingers.end(),
                     [id](const auto& f) { return f.second == id; })) {
    ++id;
  }
  if (pressing) _fingers.emplace(finger, id);
  return id;
}

void SdlInput::translate(const SDL_Event& e, std::vector<RawInput>& out) {
  if (_window.handleEvent(e)) return;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      push(out, e.type == SDL_MOUSEBUTTONDOWN ? RawInputKind::PointerDown : RawInputKind::PointerUp,
           fromPoints(e.button.x, e.button.y), kMousePointer);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      push(out, RawInputKind::PointerMove, fromPoints(e.motion.x, e.motion.y), kMousePointer);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const bool down = e.type == SDL_FINGERDOWN;
      const int id = fingerPointer(e.tfinger.fingerId, down);
      if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
      const RawInputKind kind = down                     ? RawInputKind::PointerDown
                                : e.type == SDL_FINGERUP ? RawInputKind::PointerUp
                                                         : RawInputKind::PointerMove;
      push(out, kind, fromTouch(e.tfinger.x, e.tfinger.y), id);
      return;
    }
    case SDL_KEYDOWN:
      if (isBackKey(e.key)) push(out, RawInputKind::Back);
      if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_P)
        push(out, RawInputKind::PauseKey);
      return;
    case SDL_QUIT:
      pushQuit(out);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) pushQuit(out);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        push(out, RawInputKind::WindowResized, _window.pixelSize());
      }
      return;
    default:
      return;
  }
}

}  // namespace engine
