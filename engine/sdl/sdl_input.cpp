/*
 * Turns SDL events into RawInput entries, with places mapped through the window's fit. poll and
 * wait feed the queue to translate, which offers each event to the window before sorting it by
 * type. Alongside, an event filter notes where fingers are as their events enter the queue, and
 * translate finds the note again through rawTouch. Notes, user count and the earlier filter share
 * one process-wide record: the first SdlInput installs the filter and the last one to go puts the
 * earlier filter back.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>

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
  // Looks through the whole of `out`, so a Quit left there from an earlier poll also stops a
  // second one.
  const auto isQuit = [](const RawInput& in) { return in.kind == RawInputKind::Quit; };
  if (std::none_of(out.begin(), out.end(), isQuit)) push(out, RawInputKind::Quit);
}
// Touch places as SDL's touch layer reported them (0..1 of the window), before the
// renderer's event watch rewrites them into its viewport. SDL calls the event filter
// before any watch; an event's own type, finger and time find its entry again.
struct RawTouch {
  Uint32 type;
  SDL_FingerID finger;
  Uint32 timestamp;
  float x, y;
};

// Guarded by a mutex because SDL runs the filter on whichever thread adds the event, while
// rawTouch reads from the polling side.
struct TouchRecord {
  std::mutex lock;
  std::deque<RawTouch> touches;
  int users = 0;
  SDL_EventFilter previous = nullptr;
  void* previousData = nullptr;
};

TouchRecord& touchRecord() {
  static TouchRecord record;
  return record;
}

// Enough for every touch of many frames; older ones are never asked for.
constexpr std::size_t kRecordedTouches = 512;

bool isFinger(Uint32 type) { return type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION; }

// Notes the touch, then lets the filter that was there before decide the event's fate. That filter
// is called after the lock is released: if it pushed an event itself, this function would run
// again on the same thread and block on the non-recursive mutex.
int SDLCALL recordTouch(void* /*data*/, SDL_Event* event) {
  TouchRecord& record = touchRecord();
  SDL_EventFilter previous = nullptr;
  void* previousData = nullptr;
  {
    std::lock_guard<std::mutex> hold(record.lock);
    previous = record.previous;
    previousData = record.previousData;
    if (isFinger(event->type)) {
      record.touches.push_back({event->type, event->tfinger.fingerId, event->tfinger.timestamp,
                                event->tfinger.x, event->tfinger.y});
      // The 513th note pushes out the oldest, which bounds the record when nobody polls.
      if (record.touches.size() > kRecordedTouches) record.touches.pop_front();
    }
  }
  // 1 keeps the event in the queue; 0 from the earlier filter drops it.
  return previous ? previous(previousData, event) : 1;
}

// The place the finger of `e` had on the window, when the filter saw the event; entries
// before it are gone with it (events come out of the queue in order).
bool rawTouch(const SDL_TouchFingerEvent& e, float& x, float& y) {
  TouchRecord& record = touchRecord();
  std::lock_guard<std::mutex> hold(record.lock);
  auto& touches = record.touches;
  const auto it = std::find_if(touches.begin(), touches.end(), [&e](const RawTouch& t) {
    return t.type == e.type && t.finger == e.fingerId && t.timestamp == e.timestamp;
  });
  // x and y stay as the caller set them.
  if (it == touches.end()) return false;
  x = it->x;
  y = it->y;
  // The match goes too, so two events alike in type, finger and time each get their own note, in
  // order.
  touches.erase(touches.begin(), it + 1);
  return true;
}

// SDL_SetEventFilter drops every queued event; those are put back as they were.
void setFilterKeepingQueue(SDL_EventFilter filter, void* data) {
  std::vector<SDL_Event> queued;
  SDL_Event batch[64];
  // With 150 events queued, the rounds take 64, 64 and 22; the next returns 0 and ends the loop,
  // as would an error (-1).
  for (int n; (n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0;)
    queued.insert(queued.end(), batch, batch + n);
  SDL_SetEventFilter(filter, data);
  // Adding through SDL_PeepEvents runs neither filter nor watches, so these touches are not noted
  // or rewritten a second time.
  if (!queued.empty())
    (void)SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_ADDEVENT, SDL_FIRSTEVENT,
                         SDL_LASTEVENT);
}
}  // namespace

// The record's lock is never held while SDL's own is taken (SDL holds its lock around
// the filter, which takes the record's).
SdlInput::SdlInput(SdlWindow& window) : _window(window) {
  TouchRecord& record = touchRecord();
  {
    std::lock_guard<std::mutex> hold(record.lock);
    // Tests the count before the increment: the first instance sees 0 and installs the filter, a
    // second sees 1 and leaves.
    if (record.users++ > 0) return;
  }
  SDL_EventFilter current = nullptr;
  void* currentData = nullptr;
  // recordTouch must not become its own predecessor, or it would call itself without end.
  if (SDL_GetEventFilter(&current, &currentData) != SDL_TRUE || current == recordTouch) current = nullptr;
  {
    // Stored before the filter goes in, so its first event is already passed on.
    std::lock_guard<std::mutex> hold(record.lock);
    record.previous = current;
    record.previousData = current ? currentData : nullptr;
  }
  setFilterKeepingQueue(recordTouch, nullptr);
}

SdlInput::~SdlInput() {
  TouchRecord& record = touchRecord();
  SDL_EventFilter previous = nullptr;
  void* previousData = nullptr;
  {
    std::lock_guard<std::mutex> hold(record.lock);
    if (--record.users > 0) return;
    previous = record.previous;
    previousData = record.previousData;
  }
  SDL_EventFilter current = nullptr;
  void* currentData = nullptr;
  // A filter someone else has set since then is left in place.
  if (SDL_GetEventFilter(&current, &currentData) == SDL_TRUE && current == recordTouch)
    setFilterKeepingQueue(previous, previousData);
  std::lock_guard<std::mutex> hold(record.lock);
  record.previous = nullptr;
  record.previousData = nullptr;
  record.touches.clear();
}

void SdlInput::poll(std::vector<RawInput>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate(event, out);
}

void SdlInput::wait(std::vector<RawInput>& out, int timeoutMs) {
  SDL_Event event;
  // This call takes the event off the queue, so it is translated here; poll handles the rest.
  if (SDL_WaitEventTimeout(&event, timeoutMs)) translate(event, out);
  poll(out);
}

void SdlInput::waitForEvent(int timeoutMs) {
  // The null pointer leaves the event queued. Zero returns at once, and so does a negative value,
  // which SDL would take as waiting without limit.
  if (timeoutMs > 0) (void)SDL_WaitEventTimeout(nullptr, timeoutMs);
}

Vec2 SdlInput::fromPoints(int x, int y) const {
  // Mouse places come in points: at 2 pixels per point, (100, 50) becomes pixel (200, 100) before
  // the fit is applied.
  const Vec2 scale = _window.pixelsPerPoint();
  return _window.fit().toLayout({static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y});
}

Vec2 SdlInput::fromTouch(float x, float y) const {
  const Vec2 size = _window.pixelSize();
  return _window.fit().toLayout({x * size.x, y * size.y});
}

// With ids 0, 1 and 2 held, lifting the finger on 1 makes 1 the next id given. A finger not known
// to be down gets the lowest free id without it being reserved.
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
      // Looked up before the erase below: if the finger on 0 has gone and the one on 1 lifts,
      // erasing first would report 0.
      const int id = fingerPointer(e.tfinger.fingerId, down);
      if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
      const RawInputKind kind = down                     ? RawInputKind::PointerDown
                                : e.type == SDL_FINGERUP ? RawInputKind::PointerUp
                                                         : RawInputKind::PointerMove;
      // The event's own place is the fallback when no note is found.
      float x = e.tfinger.x, y = e.tfinger.y;
      (void)rawTouch(e.tfinger, x, y);
      push(out, kind, fromTouch(x, y), id);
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
        // The position field carries the new size, in pixels rather than the event's own window
        // units.
        push(out, RawInputKind::WindowResized, _window.pixelSize());
      }
      return;
    default:
      return;
  }
}

}  // namespace engine
