#pragma once
// Registry of resets for static state (instances, lists, counters). Each class with static
// state registers a reset once; creating an Engine runs all of them, so every test case
// and every headless run starts from the same state.
#include <functional>

namespace engine {

class StaticReset {
 public:
  static void add(std::function<void()> reset);
  static void runAll();
};

// Registers a reset at static-initialisation time:
//   ENGINE_STATIC_RESET(Foo) { Foo::Instance = nullptr; }
#define ENGINE_STATIC_RESET_CAT2(a, b) a##b
#define ENGINE_STATIC_RESET_CAT(a, b) ENGINE_STATIC_RESET_CAT2(a, b)
#define ENGINE_STATIC_RESET(tag)                                                      \
  static void ENGINE_STATIC_RESET_CAT(_staticReset_, tag)();                          \
  [[maybe_unused]] static const bool ENGINE_STATIC_RESET_CAT(_staticResetReg_, tag) = \
      (::engine::StaticReset::add(&ENGINE_STATIC_RESET_CAT(_staticReset_, tag)), true); \
  static void ENGINE_STATIC_RESET_CAT(_staticReset_, tag)()

}  // namespace engine
