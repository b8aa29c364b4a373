#include <initializer_list>
#include <string>

#include "scenes/scene_hooks.h"
#include "scenes/scene_parts.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "language/interface_texts.h"
#include "language/utf8.h"
#include "tutorial/tutorial_controller.h"
#include "ui/safe_area.h"

namespace letterloft::scene {

namespace {

// Canvas units (96 to a world unit; the holder covers the safe area, centred on world
// y 0). The write panel sits in the upper field, above the balloons' way up at its
// start and below the row they pile into under the ceiling (y 7.4 .. 8.3): from world
// y 3.3 to 5.9. The other two sit in the middle of the field, clear of the top bar and
// of the thorn at which their hands point.
constexpr float kPanelWidth = 960;
constexpr float kWritePanelY = 4.6f * kCanvasUnitsPerWorldUnit;
constexpr float kProgressPanelY = 3.4f * kCanvasUnitsPerWorldUnit;
constexpr float kThornPanelY = -2.2f * kCanvasUnitsPerWorldUnit;
constexpr float kPanelCorner = 40;
constexpr float kTitleSize = 64;
constexpr float kBodySize = 48;
constexpr float kHintSize = 34;
constexpr float kLineGap = 1.3f;  // line height over font size
constexpr float kPadding = 40;
// The hand: a picture of a pointing hand (art "hand", 120 x 150, its fingertip at the top
// centre, 8 units down) hung below the point it aims at, so that the fingertip comes about
// a balloon's radius below it and the finger touches a balloon's lower edge. Its dark
// outline and halo go all round it, so that it reads on the sky, on balloons and on the
// dark bars alike, and it looks the same whichever way the hand is turned.
constexpr engine::Vec2 kHandSize{136, 170};
constexpr float kFingertipInArt = 8.0f / 150.0f;  // of the picture's height, from its top
constexpr float kFingertipBelow = 0.45f;          // world units
constexpr float kFingertipDrop = kFingertipBelow * kCanvasUnitsPerWorldUnit;
constexpr engine::Vec2 kHandArt{0, -kFingertipDrop - (0.5f - kFingertipInArt) * kHandSize.y};
// The point on the thorn that its hand aims at (world units): the hand is turned upside
// down, so that it points down at the spikes from the field above them (below them lie the
// meters), and its fingertip comes to the spike tips.
constexpr float kThornPointerX = -3.4f;
constexpr float kThornPointerAbove = -kFingertipBelow;

const engine::Color kPanelColor{1, 1, 1, 0.94f};
// A burnt orange and a slate grey: both read on the white card at 5:1 or more.
const engine::Color kTitleColor{0.72f, 0.28f, 0.02f, 1};
const engine::Color kHintColor{0.36f, 0.4f, 0.48f, 1};
// The hand starts invisible; the controller fades it in and out.
const engine::Color kHandColor{1, 1, 1, 0};

// A template's root: anchored at the centre of the parent it is made under.
engine::GameObject& rootElement(const char* name, engine::Vec2 pos, engine::Vec2 size) {
  auto& go = engine::createRectObject(name);
  auto* rt = go.rectTransform();
  rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->setAnchoredPosition(pos);
  rt->setSizeDelta(size);
  return go;
}

// A white card: a title, the lines of `body` and, for the panels that a tap closes, a hint
// at the bottom; it grows with its lines. It takes no press: the balloons and buttons
// under it stay in play, and the tap that closes a panel reaches the game as well.
engine::GameObject& card(const char* name, float y, const std::string& title,
                         std::initializer_list<std::string> body, const std::string& hint) {
  const float titleH = kTitleSize * kLineGap, bodyH = kBodySize * kLineGap;
  const float hintH = hint.empty() ? 0 : kHintSize * kLineGap;
  const float height = 2 * kPadding + titleH + bodyH * static_cast<float>(body.size()) + hintH;
  auto& p = rootElement(name, {0, y}, {kPanelWidth, height});
  panel(p, kPanelColor, kPanelCorner).raycastTarget = false;
  float top = height / 2 - kPadding;
  auto row = [&](const char* rowName, const std::string& text, float h, float size,
                 engine::Color c) {
    label(element(rowName, p.transform(), {0.5f, 0.5f}, {0, top - h / 2}, {kPanelWidth, h}), text,
          size, c);
    top -= h;
  };
  row("Title", title, titleH, kTitleSize, kTitleColor);
  int i = 0;
  for (const std::string& text : body)
    row(i++ == 0 ? "Body" : "Body2", text, bodyH, kBodySize, kInk);
  if (!hint.empty()) row("Hint", hint, hintH, kHintSize, kHintColor);
  return p;
}

engine::GameObject& writePanel() {
  // The tutorial word's letters, as "A, Ş, K".
  std::string letters;
  for (const char32_t c : TutorialController::SampleWord())
    letters += (letters.empty() ? "" : ", ") + EncodeUtf8(std::u32string(1, c));
  return card("TutorialWrite", kWritePanelY, Text("tutorial.write.title"),
              {Text("tutorial.write.line", {letters})}, "");
}

engine::GameObject& progressPanel() {
  return card("TutorialProgress", kProgressPanelY, Text("tutorial.progress.title"),
              {Text("tutorial.progress.line1"), Text("tutorial.progress.line2")},
              Text("tutorial.continue"));
}

engine::GameObject& thornPanel() {
  return card(
      "TutorialThorn", kThornPanelY, Text("tutorial.thorn.title"),
      {Text("tutorial.thorn.line1"), Text("tutorial.thorn.line2"), Text("tutorial.thorn.line3")},
      Text("tutorial.continue"));
}

// The root is the point aimed at; the picture hangs below it, fingertip up.
engine::GameObject& hand() {
  auto& h = rootElement("TutorialHand", {0, 0}, {0, 0});
  engine::Image& art = panel(element("Art", h.transform(), {0.5f, 0.5f}, kHandArt, kHandSize),
                             kHandColor);
  art.art = "hand";
  art.raycastTarget = false;
  return h;
}

// A point riding on the spike line, so the hand finds the thorn however far it has risen;
// on the left, clear of the thorn panel's text. Its turn is the hand's.
engine::GameObject& thornPointer(engine::Transform& spikeLine) {
  auto& p = engine::createGameObject("ThornPointer", &spikeLine);
  const engine::Vec3 tips = spikeLine.position();
  p.transform().setPosition({kThornPointerX, tips.y + kThornPointerAbove, tips.z});
  p.transform().setRotation(engine::Quat::euler(0, 0, 180));
  return p;
}

// A panel's pop-in (0.5 s): past full size at 70 % of the time, then a settle.
engine::AnimationCurve popin() { return {{0, 0, 0, 2.5f}, {0.7f, 1.08f, 0, 0}, {1, 1, 0, 0}}; }

}  // namespace

void buildTutorials(const FieldParts& field, const UiParts& ui) {
  // Over the bars, under the screens: a game-over or win screen covers a panel.
  engine::Transform& safe = ui.safeArea->transform();
  const int screensAt = ui.gameOverNormal->transform().getSiblingIndex();
  auto& holder = stretch("TutorialHolder", safe);
  holder.transform().setSiblingIndex(screensAt);
  auto& overlay = stretch("TutorialOverlay", safe);
  overlay.transform().setSiblingIndex(screensAt + 1);

  auto& tutorials =
      engine::createGameObject("TutorialController").addComponent<TutorialController>();
  tutorials.popin = popin();
  tutorials.tutorialHolder = &holder;
  tutorials.overlayCanvas = &overlay;
  tutorials.progressBar = ui.progressBar;
  tutorials.thorn = &thornPointer(*field.thornLine);
  tutorials.tutorialWriteTemplate = writePanel;
  tutorials.tutorialProgressTemplate = progressPanel;
  tutorials.tutorialThornTemplate = thornPanel;
  tutorials.tutorialHandTemplate = hand;
}

}  // namespace letterloft::scene
