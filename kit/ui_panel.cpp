/*
 * Moves a panel between open and closed. Open and Close both cancel the routines in progress, flip
 * the state, run the start phase and its event, then launch one fade per active element and a
 * timer of the same length that runs the completion phase. The handles all go into `routines`,
 * which is how the opposite call can cancel them. Scene objects are switched on before the opening
 * fades and off only after the closing timer, so they stay present throughout both.
 */
#include "kit/ui_panel.h"

#include <limits>

#include "engine/loop/time.h"

namespace kit {

namespace {

// These overload pairs give graphics and outlines one interface, so that setAlpha and
// alphaOverTime can be written once for both.
engine::Color colorOf(const engine::Graphic& g) { return g.color; }
void setColor(engine::Graphic& g, engine::Color c) { g.color = c; }
engine::Color colorOf(const Outline& o) { return o.effectColor; }
void setColor(Outline& o, engine::Color c) { o.effectColor = c; }

// The panel's objects: as authored when it opens, all hidden once it has closed.
void setSceneObjects(const UIPanelData* data, bool opening) {
  if (!data) return;
  for (const auto& s : data->allSceneObjects)
    if (s.sceneObject) s.sceneObject->setActive(opening && s.active);
}

// The panel's buttons: as authored while it opens, none taking presses while it closes.
void setButtons(const UIPanelData* data, bool opening) {
  if (!data) return;
  for (const auto& b : data->allButtons)
    if (b.button) b.button->interactable = opening && b.active;
  for (const auto& b : data->allCustomButtons)
    if (b.button) b.button->interactable = opening && b.active;
}

void setAlpha(auto& target, float alpha) {
  setColor(target, UIPanel::ColorWithAlpha(colorOf(target), alpha));
}

// Elapsed time starts at the current frame's delta, so the first step already moves. Fading 0 to 1
// over 0.5 s with 0.2 s frames sets 0.4, then 0.8, then exactly 1 on the third frame.
template <class T>
engine::Routine alphaOverTime(engine::Ref<T> target, float targetAlpha, float time,
                              std::function<void()> onComplete) {
  if (!target) co_return;
  // Zero and negative times skip the loop, and with it the division by `time`; the target alpha is
  // then set after one frame.
  if (time < std::numeric_limits<float>::denorm_min()) time = 0;
  const float initial = colorOf(*target).a;
  float p = engine::Time::deltaTime();
  while (p < time) {
    co_await engine::NextFrame{};
    // The element may be destroyed during any wait, so the reference is tested again after each
    // one before it is used.
    if (!target) co_return;
    setAlpha(*target, engine::clamp01(engine::lerp(initial, targetAlpha, p / time)));
    p += engine::Time::deltaTime();
  }
  co_await engine::NextFrame{};
  if (!target) co_return;
  setAlpha(*target, targetAlpha);
  if (onComplete) onComplete();
}

void enable(engine::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

}  // namespace

engine::Color UIPanel::ColorWithAlpha(engine::Color color, float alpha) {
  return UIPanelData::ColorWithAlpha(color, alpha);
}

engine::Routine UIPanel::AlphaOverTimeRoutine(engine::Ref<engine::Image> target, float targetAlpha,
                                              float time, std::function<void()> onComplete) {
  return alphaOverTime(std::move(target), targetAlpha, time, std::move(onComplete));
}

engine::Routine UIPanel::AlphaOverTimeRoutine(engine::Ref<engine::Text> target, float targetAlpha,
                                              float time, std::function<void()> onComplete) {
  return alphaOverTime(std::move(target), targetAlpha, time, std::move(onComplete));
}

engine::Routine UIPanel::AlphaOverTimeRoutine(engine::Ref<Outline> target, float targetAlpha,
                                              float time, std::function<void()> onComplete) {
  return alphaOverTime(std::move(target), targetAlpha, time, std::move(onComplete));
}

engine::Routine UIPanel::ExecuteWithTimer(std::function<void()> action, float time) {
  co_await engine::WaitForSeconds{time};
  if (action) action();
}

void UIPanel::awake() {
  if (_sceneLoadFired) return;
  OnSceneLoad();
  OnSceneLoadEvent.invoke();
  _sceneLoadFired = true;
  // A panel without data counts as open, so its first Toggle closes it.
  _isOpen = !(panelData && panelData->panelClosed);
}

void UIPanel::StopPanelRoutines() {
  // A stopped timer does not reach its action, so an interrupted opening or closing raises no
  // completion event.
  for (const auto& r : routines) r.stop();
  routines.clear();
}

void UIPanel::Toggle() {
  if (_isOpen)
    Close();
  else
    Open();
}

void UIPanel::Open() {
  if (_isOpen) return;
  StopPanelRoutines();
  // Set before the phase operation and event, so handlers see the new state in isOpen and a nested
  // Open returns at once.
  _isOpen = true;
  setSceneObjects(panelData.get(), true);
  OnStartedOpening();
  OnStartedOpeningEvent.invoke();
  setButtons(panelData.get(), true);
  // The timer and fades count scaled time, so the length is scaled to match: 0.5 s at time scale
  // 0.2 becomes 0.1 scaled seconds, which again last 0.5 real seconds.
  const float t = (panelData ? panelData->openingAnimTime : 0) * engine::Time::timeScale();
  fadeIn(t);
  // The action runs frames later, so it holds a reference that can be tested instead of a bare
  // `this`.
  engine::Ref<UIPanel> self(this);
  routines.push_back(startRoutine(ExecuteWithTimer(
      [self] {
        if (!self) return;
        self->OnCompletedOpening();
        self->OnCompletedOpeningEvent.invoke();
        self->routines.clear();
      },
      t)));
}

void UIPanel::Close() {
  if (!_isOpen) return;
  StopPanelRoutines();
  _isOpen = false;
  OnStartedClosing();
  OnStartedClosingEvent.invoke();
  setButtons(panelData.get(), false);
  const float t = (panelData ? panelData->closingAnimTime : 0) * engine::Time::timeScale();
  fadeOut(t);
  engine::Ref<UIPanel> self(this);
  routines.push_back(startRoutine(ExecuteWithTimer(
      [self] {
        if (!self) return;
        // Objects are hidden before the completion phase, so its handlers find the panel already
        // off.
        setSceneObjects(self->panelData.get(), false);
        self->OnCompletedClosing();
        self->OnCompletedClosingEvent.invoke();
      },
      t)));
}

void UIPanel::fadeIn(float t) {
  if (!panelData) return;
  // `member` is a pointer to the field that holds the element, which lets one loop serve the three
  // state types.
  auto each = [&](const auto& states, auto member) {
    for (const auto& s : states) {
      auto& target = s.*member;
      // Inactive elements are disabled here and active ones enabled, which also undoes the
      // disabling done by an earlier fadeOut.
      enable(target.get(), s.active);
      if (s.active && target)
        routines.push_back(startRoutine(AlphaOverTimeRoutine(target, s.alpha, t, {})));
    }
  };
  each(panelData->allImages, &ImageState::image);
  each(panelData->allTexts, &TextState::text);
  each(panelData->allOutlines, &OutlineState::outline);
}

// Fades the active elements to 0 and disables each one in its fade's completion call, so it stays
// drawn until fully transparent. Inactive or missing elements are skipped.
void UIPanel::fadeOut(float t) {
  if (!panelData) return;
  auto each = [&](const auto& states, auto member) {
    for (const auto& s : states) {
      // Copied, not referenced, because the completion call below keeps its own reference to the
      // element after this loop has ended.
      auto target = s.*member;
      if (!s.active || !target) continue;
      routines.push_back(startRoutine(
          AlphaOverTimeRoutine(target, 0, t, [target] { enable(target.get(), false); })));
    }
  };
  each(panelData->allImages, &ImageState::image);
  each(panelData->allTexts, &TextState::text);
  each(panelData->allOutlines, &OutlineState::outline);
}

}  // namespace kit
