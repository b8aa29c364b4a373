#pragma once
// The one engine-wide random generator. Seeded from the clock at start-up, or from
// `--seed N` for reproducible runs. The algorithm is fixed (not the standard library's
// distributions), so a seed gives the same draws on every platform.
#include <cstdint>

namespace engine {

class Random {
 public:
  // Seed that creating an Engine (any static reset) restores; the Engine then applies
  // its configured seed, or the clock's, with InitState.
  static constexpr std::uint64_t kDefaultSeed = 0x4C65747465726C6Full;
  static void InitState(std::uint64_t seed);
  // The seed last given to InitState (or kDefaultSeed), so a run can report it.
  [[nodiscard]] static std::uint64_t seed();
  // Integer in [min, max), max excluded; min when max <= min.
  [[nodiscard]] static int Range(int min, int max);
  // Float in [min, max], both ends included (min when max <= min... or either order).
  [[nodiscard]] static float Range(float min, float max);
  // Float in [0, 1], both ends included.
  [[nodiscard]] static float value();
  // Raw 32-bit draw, for code that needs its own mapping.
  [[nodiscard]] static std::uint32_t nextU32();
};

}  // namespace engine
