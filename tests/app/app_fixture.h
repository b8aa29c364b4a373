#pragma once
// Helpers for the app tests: a fresh data dir per test, and headless runs in process with
// their trace read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "players/pointer_driver.h"
#include "app/script.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace app_test {

namespace fs = std::filesystem;

// A folder of its own for the running test, emptied first. The folder is this build's own
// (named by a hash of the build folder), so two checkouts testing at once stay apart.
inline fs::path freshDir(const std::string& leaf = "") {
  static const std::string root =
      "letterloft_app_tests-" + std::to_string(std::hash<std::string>{}(LETTERLOFT_BINARY_DIR) % 1000000007u);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path dir = fs::path(::testing::TempDir()) / root / name / leaf;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A returning player's run: the write tutorial has been shown, so the start screen waits
// for the play button (a first launch starts its first game by itself).
inline letterloft::Options headlessOptions(std::uint64_t seed, double seconds) {
  letterloft::Options o;
  o.headless = true;
  o.seed = seed;
  o.duration = seconds;
  o.prefs.push_back({"one_shottutorial_1", 1});
  return o;
}

// Runs a whole headless session with a fresh data dir ("run" under the test's folder,
// wiped first) and returns its trace. The exit code must be 0.
inline std::string traceOf(letterloft::Options o, const letterloft::Script& script = {},
                           const std::string& leaf = "run") {
  const fs::path dir = freshDir(leaf);
  o.trace = (dir / "trace.jsonl").string();
  std::ostringstream err;
  const int code = letterloft::runHeadless(o, script, dir / "data", err);
  EXPECT_EQ(code, 0) << err.str();
  return readFile(*o.trace);
}

// Runs whole frames of the session for about `seconds` of frame time.
inline void runFor(letterloft::HeadlessSession& session, double seconds) {
  engine::Engine& e = session.engine();
  const double end = e.clock().now() + seconds;
  while (e.clock().now() < end - 1e-9) session.frame();
}

// Presses the named active object where it shows, as a player would, and runs the frame
// that delivers the press. Fails the test when it is missing or covered.
inline void press(letterloft::HeadlessSession& session, const char* name) {
  engine::GameObject* o = letterloft::PointerDriver::findActive(name);
  ASSERT_NE(o, nullptr) << name;
  ASSERT_TRUE(letterloft::PointerDriver::reachable(session.engine(), *o)) << name << " is covered";
  letterloft::PointerDriver::pressObject(session.engine(), *o);
  session.frame();
}

// The window-pixel box around a drawn item's vertices (y down).
inline engine::Rect boxOf(const engine::DrawItem& it) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::DrawVertex& v : it.vertices) {
    x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
    x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The last drawn item made by an object of that name; null when there is none.
inline const engine::DrawItem* drawnBy(const engine::DrawList& list, const std::string& source) {
  const engine::DrawItem* found = nullptr;
  for (const engine::DrawItem& it : list.items)
    if (it.source == source) found = &it;
  return found;
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace app_test
