#include "engine/core/random.h"

#include <algorithm>

#include "engine/core/static_reset.h"

namespace engine {

namespace {
// xoshiro128** (Blackman and Vigna): small, fast, and fully specified, so a seed gives
// the same draws on every compiler and platform.
struct RandomState {
  std::uint32_t s[4];
  std::uint64_t seed;
};

constexpr std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

constexpr RandomState makeState(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = splitmix64(x), b = splitmix64(x);
  RandomState st{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                  static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)},
                 seed};
  // An all-zero state would stay zero for ever.
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
  return st;
}

// Constant-initialised, so draws made by other files' static initialisers are safe.
constinit RandomState g_random = makeState(Random::kDefaultSeed);
}  // namespace

ENGINE_STATIC_RESET(Random) { g_random = makeState(Random::kDefaultSeed); }

void Random::InitState(std::uint64_t seed) { g_random = makeState(seed); }
std::uint64_t Random::seed() { return g_random.seed; }

std::uint32_t Random::nextU32() {
  std::uint32_t* s = g_random.s;
  const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

// Rejects the low draws that would make some results one draw more likely than others.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  const std::uint32_t threshold = (0u - span) % span;  // 2^32 mod span
  std::uint32_t r = nextU32();
  while (r < threshold) r = nextU32();
  return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

// 24 bits onto [0, 1] with both ends reachable: the top draw gives exactly 1.
float Random::value() { return static_cast<float>(nextU32() >> 8) / 16777215.0f; }

// Either order works; both ends are included. Computed in double so that spans wider than
// the float range (say -FLT_MAX to FLT_MAX) do not overflow.
float Random::Range(float min, float max) {
  const float v = value();
  if (v == 1.0f) return max;
  const double r = static_cast<double>(min) + (static_cast<double>(max) - min) * v;
  const auto out = static_cast<float>(r);
  return std::clamp(out, std::min(min, max), std::max(min, max));
}

}  // namespace engine
