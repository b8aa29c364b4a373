#include "word/word_letter.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kit/color_lerp.h"
#include "kit/move.h"
#include "language/utf8.h"
#include "word/word_controller.h"

namespace letterloft {

namespace {

// Shortest text that reads back as the same float ("86.4", not "86.400002").
std::string floatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::to_string(v);
}

std::shared_ptr<kit::Move> scaleMove(engine::GameObject& o, float to) {
  auto m = kit::Move::create(o);
  m->obj.endScale = {to, to, to};
  m->animTime = WordLetter::AnimTime;
  return m;
}

}  // namespace

void WordLetter::start() {
  rect = gameObject().rectTransform();
  _bar = WordController::Instance;
  if (_bar)
    _resizeToken = _bar->onResize.add([this](float size, float animTime) { handleResize(size, animTime); });
}

// The bar may already be gone when a whole scene is torn down.
void WordLetter::onDestroy() {
  if (_bar) _bar->onResize.remove(_resizeToken);
  _bar.reset();
}

void WordLetter::handleResize(float size, float /*animTime*/) {
  engine::Debug::Log("hand resize " + floatText(size));
  if (rect) rect->setSizeDelta({size, size});
}

void WordLetter::openAnim() {
  auto m = scaleMove(gameObject(), 1);
  m->curve = popIn;
  m->run();
}

void WordLetter::closeAnim() { scaleMove(gameObject(), 0)->run(); }

// The bouncing curve goes out and back (0 -> 1 -> 0), so the tween ends where it began;
// the scale is still pinned to 1 in case it began mid-way through another tween.
void WordLetter::bounce() {
  auto m = scaleMove(gameObject(), BounceScale);
  m->curve = bouncing;
  engine::Ref<engine::GameObject> self(gameObject());
  m->callback = [self] {
    if (self) self->transform().setLocalScale({1, 1, 1});
  };
  m->run();
}

// The fade back is prepared before the fade to red starts, so it returns to the colour
// the background had before it turned red.
void WordLetter::wrongAnim() {
  if (!bg) return;
  kit::ColorLerp back(*bg);
  back.end = engine::Color::white;
  back.animTime = WrongFadeTime;
  kit::ColorLerp toRed(*bg);
  toRed.end = engine::Color::red;
  toRed.animTime = WrongFadeTime;
  engine::Ref<engine::Text> text = display;
  toRed.callBack = [back, text] {
    back.run();
    if (text) text->text.clear();
  };
  toRed.run();
}

void WordLetter::setLetter(std::u32string_view L) {
  if (display) display->text = EncodeUtf8(L);
}

void WordLetter::destroy() { engine::destroy(gameObject()); }

}  // namespace letterloft
