/*
 * Writes one "places" trace line that tells a script where it can touch the game now.
 * tracePlaces() first collects the touchable balloons, then uses that same list for the balloon
 * entries, for the letters offered to the word search and for the choice of the next balloon.
 * Buttons and an empty spot are added last. Points go from screen to window pixels through the
 * PictureFit and are then divided by the pixel ratio to give CSS pixels.
 */
#include "web/balloon_places.h"

#include <cmath>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "players/pointer_driver.h"
#include "app/trace.h"
#include "players/word_finder.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/utf8.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "session/game_manager.h"
#include "language/language_controller.h"
#include "tutorial/tutorial_controller.h"
#include "word/word_controller.h"

namespace letterloft::web {

namespace {

// The buttons a player may need to touch around the balloons, in the names the scripts use.
constexpr const char* kButtons[] = {"PlayButton",          "NextLevelButton", "TryAgainButton",
                                    "RestartButton",       "RemoveLetterButton", "SkipButton",
                                    "PowerUpResumeButton", "AdCloseButton",      "PauseButton",
                                    "ResumeButton",        "QuitButton",         "LanguageButton"};

// The balloon pointer is borrowed from BalloonList, so a Place is meant to last only for the one
// tracePlaces() call that made it.
struct Place {
  Balloon* balloon;
  engine::Vec2 css;
};

std::vector<Place> touchable(engine::Engine& e, const engine::PictureFit& fit, float ratio) {
  std::vector<Place> out;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    // Skips references whose balloon is gone, balloons that cannot be pressed, and those a touch
    // would not reach.
    if (!b || !PointerDriver::pressable(*b) || !PointerDriver::reachable(e, b->gameObject())) continue;
    const engine::Vec2 p = fit.toWindow(PointerDriver::screenPosition(b->gameObject()));
    // With a ratio of 1.5, window point (300, 150) becomes CSS point (200, 100).
    out.push_back({b, {p.x / ratio, p.y / ratio}});
  }
  return out;
}

// {"name": ..., ["letter": ...,] "x": ..., "y": ...}; no name: just the point.
std::string pointJson(const std::string& name, const std::string& letter, engine::Vec2 css) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  if (!name.empty()) {
    w.Key("name");
    w.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
  }
  if (!letter.empty()) {
    w.Key("letter");
    w.String(letter.data(), static_cast<rapidjson::SizeType>(letter.size()));
  }
  w.Key("x");
  // Rounded to one decimal: 123.456 becomes 1234.56, then 1235, then 123.5.
  w.Double(std::round(css.x * 10) / 10);
  w.Key("y");
  w.Double(std::round(css.y * 10) / 10);
  w.EndObject();
  return {buffer.GetString(), buffer.GetSize()};
}

std::string placeJson(const Place& p) {
  return pointJson(p.balloon->gameObject().name, engine::EncodeUtf8(p.balloon->letter->letter), p.css);
}

// The buttons that a touch would press now, and a point where a touch meets nothing.
void addButtons(TraceLine& line, engine::Engine& e, const engine::PictureFit& fit, float ratio) {
  const auto css = [&](engine::Vec2 p) { return fit.toWindow(p) / ratio; };
  // The text holds only "[" until the first entry, so a size above 1 means that a comma is due.
  // The balloon list below uses the same test.
  std::string buttons = "[";
  for (const char* name : kButtons) {
    engine::GameObject* b = PointerDriver::findActive(name);
    if (!b || !PointerDriver::reachable(e, *b)) continue;
    buttons += (buttons.size() > 1 ? "," : "") + pointJson(name, "", css(PointerDriver::screenPosition(*b)));
  }
  line.json("buttons", buttons + "]");
  // The "empty" key is left out when no such spot is found.
  if (auto spot = PointerDriver::emptySpot(e)) line.json("empty", pointJson("", "", css(*spot)));
}

// The lowest touchable balloon with `letter` (nearest the thorn, as a player would take it).
const Place* lowestWith(const std::vector<Place>& places, char32_t letter) {
  // Stays null when no balloon carries the letter. The strict comparison keeps the earlier of two
  // balloons at the same height.
  const Place* best = nullptr;
  for (const Place& p : places)
    if (p.balloon->letter->letter == letter &&
        (!best || p.balloon->transform().position().y < best->balloon->transform().position().y))
      best = &p;
  return best;
}

}  // namespace

void tracePlaces(Trace& trace, engine::Engine& e, const engine::PictureFit& fit,
                 float pixelsPerCssPixel) {
  // A ratio of zero or less counts as 1, which keeps the divisions by it valid.
  const float ratio = pixelsPerCssPixel > 0 ? pixelsPerCssPixel : 1.0f;
  const std::vector<Place> places = touchable(e, fit, ratio);
  auto line = trace.line("places");
  std::string balloons = "[";
  for (const Place& p : places) balloons += (balloons.size() > 1 ? "," : "") + placeJson(p);
  balloons += "]";
  // Without a running game, a word bar and a word list, the line still carries the balloons and
  // buttons but no word fields.
  if (GameManager::Game && WordController::Instance && LanguageController::words) {
    const int length = GameManager::Game->wordLength;
    const std::u32string prefix = WordController::GeneratedWord;
    WordFinder::Counts available;
    // Added once per balloon, so a letter on two balloons is added twice. Only balloons that can
    // be touched now count.
    for (const Place& p : places) available.add(p.balloon->letter->letter);
    // The first word the bar takes: while the first-play tutorial guides, only its sample
    // letters in their order are.
    std::u32string word;
    for (std::u32string& w : WordFinder(*LanguageController::words).findAll(length, prefix, available))
      if (w.size() > prefix.size() && !TutorialController::RefusesLetter(w[prefix.size()])) {
        // The size test in the condition comes first because the letter after the prefix is read
        // at index prefix.size(): with two letters in the bar, that is index 2, the third letter.
        // Moving the word out is fine, as the loop ends here and the results are not used again.
        word = std::move(w);
        break;
      }
    line.integer("length", length).str("prefix", engine::EncodeUtf8(prefix));
    // When no word fits, "length" and "prefix" are still written, while "word" and "next" are left
    // out.
    if (!word.empty() && word.size() > prefix.size()) {
      line.str("word", engine::EncodeUtf8(word));
      if (const Place* next = lowestWith(places, word[prefix.size()]))
        line.json("next", placeJson(*next));
    }
  }
  line.json("balloons", balloons);
  addButtons(line, e, fit, ratio);
  trace.write(line);
}

}  // namespace letterloft::web
