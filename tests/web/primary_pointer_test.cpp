// One pointer, as the game expects: a further finger's events go, the rest stays in order.
#include "web/primary_pointer.h"

#include <gtest/gtest.h>

#include <vector>

using engine::RawInput;
using engine::RawInputKind;
using K = engine::RawInputKind;

namespace {

// Supplies a fixed list of events so the pointer filter can be polled without a real device. The
// filter wraps a Queue, whose poll() appends its events to the caller's list, and drops those of
// pointers other than 0. The tests then compare the lists through ids().
class Queue final : public engine::InputBackend {
 public:
  void poll(std::vector<RawInput>& out) override { out.insert(out.end(), events.begin(), events.end()); }
  std::vector<RawInput> events;
};

// Folds kind and pointer into one number, kind x 10 + pointer, which stays unambiguous for
// pointers 0 to 9. Positions are left out of the comparison.
std::vector<int> ids(const std::vector<RawInput>& in) {
  std::vector<int> out;
  for (const RawInput& r : in) out.push_back(static_cast<int>(r.kind) * 10 + r.pointerId);
  return out;
}

RawInput ev(RawInputKind kind, int pointer = 0) { return RawInput{kind, {1, 2}, pointer}; }

}  // namespace

TEST(PrimaryPointer, FurtherFingersAreDroppedAndTheRestKept) {
  struct Case {
    const char* what;
    std::vector<RawInput> in;
    std::vector<RawInput> want;
  };
  // In the third row finger 2 is dropped although no other finger is down, while events without a
  // finger pass in their order.
  const Case cases[] = {
      {"one finger", {ev(K::PointerDown), ev(K::PointerMove), ev(K::PointerUp)},
       {ev(K::PointerDown), ev(K::PointerMove), ev(K::PointerUp)}},
      {"second finger while the first is down",
       {ev(K::PointerDown), ev(K::PointerDown, 1), ev(K::PointerMove, 1), ev(K::PointerUp, 1), ev(K::PointerUp)},
       {ev(K::PointerDown), ev(K::PointerUp)}},
      {"keys, resizes and quits pass", {ev(K::Back), ev(K::PointerDown, 2), ev(K::WindowResized), ev(K::Quit)},
       {ev(K::Back), ev(K::WindowResized), ev(K::Quit)}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    Queue source;
    source.events = c.in;
    letterloft::web::PrimaryPointerInput input(source);
    std::vector<RawInput> out;
    input.poll(out);
    EXPECT_EQ(ids(out), ids(c.want)) << c.what;
  }
}

TEST(PrimaryPointer, EventsAlreadyQueuedAreLeftAlone) {
  Queue source;
  // Finger 1 comes first and is still dropped: the pointer's id decides, not the order of arrival.
  source.events = {ev(K::PointerDown, 1), ev(K::PointerDown)};
  letterloft::web::PrimaryPointerInput input(source);
  // The filter may touch just what its own poll adds, so this entry stays despite its pointer 3.
  std::vector<RawInput> out = {ev(K::PointerMove, 3)};
  input.poll(out);
  EXPECT_EQ(ids(out), ids({ev(K::PointerMove, 3), ev(K::PointerDown)}));
}
