// The panel framework: phases and their events in order, the state records applied on
// open and close, Toggle during an opening, a panel that starts open, and fade lengths
// under a time scale.
#include "kit/ui_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/loop/time.h"
#include "kit/scale_button.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// A concrete panel that writes down its phases.
class RecordingPanel final : public kit::UIPanel {
 public:
  // The overridden hooks append a phase name and the listeners added in build append "event", so
  // the sequence shows that a phase's hook runs before its event.
  std::vector<std::string> log;

 protected:
  void OnSceneLoad() override { log.push_back("load"); }
  void OnStartedOpening() override { log.push_back("opening"); }
  void OnCompletedOpening() override { log.push_back("opened"); }
  void OnStartedClosing() override { log.push_back("closing"); }
  void OnCompletedClosing() override { log.push_back("closed"); }
};

// Tests call build first, since the pointers below are null until then, and then advance time with
// runFor. The panel and its parts belong to the engine's objects; the fixture keeps plain pointers
// to them, and a second build overwrites these.
class UIPanelTest : public KitTest {
 protected:
  // A closed panel with one object, one image (fades to 0.8), one text (0.6), one
  // outline (0.5), a button and a custom button, all on while open; plus an image that
  // stays off while open.
  void build(bool closed = true) {
    // The panel gets its data and listeners only after addComponent returns, yet the load event
    // still reaches the log. Loading therefore has to wait until this block has finished wiring
    // everything.
    engine.buildDeferred([&] {
      auto& root = engine::createRectObject("Panel");
      data = &root.addComponent<kit::UIPanelData>();
      data->panelClosed = closed;
      thing = &engine::createRectObject("Thing", &root.transform());
      // Starts inactive, so becoming active shows that Open applied the object's record.
      thing->setActive(false);
      image = &engine::createRectObject("Image", &root.transform()).addComponent<engine::Image>();
      // Alpha 0 is where the fade starts; the full red channel lets a test see that a fade leaves
      // the colour alone.
      image->color = {1, 0, 0, 0};
      offImage = &engine::createRectObject("Off", &root.transform()).addComponent<engine::Image>();
      text = &engine::createRectObject("Text", &root.transform()).addComponent<engine::Text>();
      text->color = {0, 1, 0, 0};
      outline = &image->gameObject().addComponent<kit::Outline>();
      outline->effectColor = {0, 0, 1, 0};
      button =
          &engine::createRectObject("Button", &root.transform()).addComponent<engine::Button>();
      custom =
          &engine::createRectObject("Custom", &root.transform()).addComponent<kit::ScaleButton>();
      // Records pair a target with its state while open; images, texts and outlines also carry the
      // alpha to fade up to.
      data->allSceneObjects = {{thing, true}};
      data->allImages = {{image, 0.8f, true}, {offImage, 1, false}};
      data->allTexts = {{text, 0.6f, true}};
      data->allOutlines = {{outline, 0.5f, true}};
      data->allButtons = {{button, true}};
      data->allCustomButtons = {{custom, true}};
      panel = &root.addComponent<RecordingPanel>();
      panel->panelData = data;
      for (auto* e : {&panel->OnSceneLoadEvent, &panel->OnStartedOpeningEvent,
                      &panel->OnCompletedOpeningEvent, &panel->OnStartedClosingEvent,
                      &panel->OnCompletedClosingEvent})
        e->add([this] { panel->log.push_back("event"); });
    });
    engine.frame();
  }
  void runFor(double s) { engine.runFor(s); }

  kit::UIPanelData* data = nullptr;
  RecordingPanel* panel = nullptr;
  engine::GameObject* thing = nullptr;
  engine::Image* image = nullptr;
  engine::Image* offImage = nullptr;
  engine::Text* text = nullptr;
  kit::Outline* outline = nullptr;
  engine::Button* button = nullptr;
  kit::ScaleButton* custom = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(UIPanelTest, OpenAppliesTheStatesAndFadesUpThenCloseUndoesThem) {
  build();
  EXPECT_EQ(panel->log, (Log{"load", "event"}));
  EXPECT_FALSE(panel->isOpen());
  panel->Open();
  // No frame has run since Open, so the opening hook, its event and the states checked below all
  // happen inside the call.
  EXPECT_EQ(panel->log, (Log{"load", "event", "opening", "event"}));
  EXPECT_TRUE(thing->activeSelf());
  EXPECT_TRUE(button->interactable && custom->interactable);
  EXPECT_TRUE(image->enabled());
  EXPECT_FALSE(offImage->enabled()) << "off while open";
  // Halfway through the 0.4 s allowed for opening, the alpha must lie strictly between its ends,
  // which rules out a jump to 0.8.
  runFor(0.2);
  EXPECT_GT(image->color.a, 0.2f);
  EXPECT_LT(image->color.a, 0.8f);
  runFor(0.2);
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);
  EXPECT_FLOAT_EQ(text->color.a, 0.6f);
  EXPECT_FLOAT_EQ(outline->effectColor.a, 0.5f);
  EXPECT_EQ(image->color.r, 1) << "only the alpha changes";
  EXPECT_EQ(panel->log.back(), "event");
  EXPECT_EQ(panel->log[panel->log.size() - 2], "opened");
  EXPECT_TRUE(panel->routines.empty()) << "emptied once opened";

  panel->log.clear();
  panel->Close();
  EXPECT_EQ(panel->log, (Log{"closing", "event"}));
  // Buttons stop responding as soon as Close is called, before the fade down has run.
  EXPECT_FALSE(button->interactable || custom->interactable);
  // Closing is done within 0.25 s, a time after which an opening is still unfinished in the time
  // scale test below.
  runFor(0.25);
  EXPECT_EQ(panel->log, (Log{"closing", "event", "closed", "event"}));
  EXPECT_FALSE(thing->activeSelf());
  EXPECT_EQ(image->color.a, 0);
  EXPECT_FALSE(image->enabled() || text->enabled() || outline->enabled());
  panel->Close();  // already closed: nothing
  EXPECT_EQ(panel->log.size(), 4u);
}

TEST_F(UIPanelTest, ToggleTwiceWithinTheOpeningEndsClosedFromThePartialAlphas) {
  build();
  panel->Toggle();
  runFor(0.15);
  const float reached = image->color.a;
  // The checks after the second Toggle need a partial alpha: near 0 there would be nothing left to
  // fade, and near 0.8 the opening would be almost over.
  ASSERT_GT(reached, 0.1f);
  ASSERT_LT(reached, 0.7f);
  panel->Toggle();
  EXPECT_FALSE(panel->isOpen());
  // A single frame must lower the alpha a little. A close that started from the full 0.8 or cut
  // straight to 0 would break one of the two bounds.
  engine.frame();
  EXPECT_LT(image->color.a, reached) << "fading down from where the opening got to";
  EXPECT_GT(image->color.a, 0.05f);
  runFor(0.3);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_FALSE(thing->activeSelf());
  EXPECT_EQ(panel->log,
            (Log{"load", "event", "opening", "event", "closing", "event", "closed", "event"}))
      << "the opening never completes";
}

TEST_F(UIPanelTest, PanelNotConfiguredClosedCountsAsOpen) {
  build(false);
  EXPECT_TRUE(panel->isOpen());
  // A panel configured as not closed already reports open, so Open returns without running a phase
  // or applying a record; the object that build switched off stays off.
  panel->Open();
  EXPECT_EQ(panel->log, (Log{"load", "event"})) << "the first Open does nothing";
  EXPECT_FALSE(thing->activeSelf()) << "nothing applied";
}

TEST_F(UIPanelTest, FadesLastTheConfiguredRealTimeUnderATimeScale) {
  struct Case {
    float timeScale;
    // A negative notYet skips the check for an unfinished fade.
    double notYet, done;  // real seconds
  };
  // At scales 0.5 and 1 the same real times hold: unfinished after 0.25 s, done by 0.4 s. At scale
  // 0 scaled time stands still, so the opening must finish without it, within little more than one
  // frame of 1/60 s.
  for (const Case c : {Case{0.5f, 0.25, 0.4}, Case{1, 0.25, 0.4}, Case{0, -1, 1.0 / 60 + 1e-3}}) {
    SCOPED_TRACE(c.timeScale);
    build();
    engine::Time::setTimeScale(c.timeScale);
    panel->Open();
    if (c.notYet > 0) {
      runFor(c.notYet);
      EXPECT_LT(image->color.a, 0.8f);
      EXPECT_EQ(std::count(panel->log.begin(), panel->log.end(), "opened"), 0);
    }
    // Runs what is left up to done: 0.4 - 0.25 = 0.15 s in the first two cases. For the last, max
    // turns -1 into 0 and the whole time runs.
    runFor(c.done - std::max(0.0, c.notYet));
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_EQ(panel->log[panel->log.size() - 2], "opened");
    // The time scale is static and would carry over into the next case, whose build runs a frame,
    // and into later tests. The checks above don't abort the test, so a failing one still gets
    // here.
    engine::Time::setTimeScale(1);
    engine::destroy(panel->gameObject());
    engine.frame();
  }
}

TEST_F(UIPanelTest, AlphaFadeKeepsColourChangesMadeMeanwhile) {
  build();
  // Fades the image from alpha 0 to 1 over 0.2 s, with an empty completion callback.
  panel->startRoutine(
      kit::UIPanel::AlphaOverTimeRoutine(engine::Ref<engine::Image>(image), 1, 0.2f, {}));
  runFor(0.1);
  // Halfway through, red becomes blue while the alpha is kept. The fade must read the current
  // colour at each step: one that stored the colour at its start would bring the red back.
  image->color = {0, 0, 1, image->color.a};
  bool done = false;
  panel->startRoutine(kit::UIPanel::AlphaOverTimeRoutine(engine::Ref<engine::Text>(text), 1, 0,
                                                         [&] { done = true; }));
  // Takes the image's fade to 0.25 s in total, past its 0.2 s, so the alpha has landed on exactly
  // 1.
  runFor(0.15);
  EXPECT_EQ(image->color, (engine::Color{0, 0, 1, 1}));
  EXPECT_TRUE(done) << "a zero time sets the alpha on the next frame";
  EXPECT_EQ(kit::UIPanel::ColorWithAlpha({0.1f, 0.2f, 0.3f, 0.4f}, 0.9f),
            (engine::Color{0.1f, 0.2f, 0.3f, 0.9f}));
}

}  // namespace
}  // namespace kit_test
