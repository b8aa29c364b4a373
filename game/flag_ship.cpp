#include "game/flag_ship.h"

#include "engine/store/prefs.h"

namespace letterloft {

namespace {
// Only exactly 1 counts as set: any other stored value (a hand-edited file, a future
// version's state) leaves the one-shot still to happen.
constexpr int kSet = 1;
}  // namespace

bool FlagShip::GetFlag(const std::string& key) {
  return engine::Prefs::GetInt(std::string(keyPrefix) + key, 0) == kSet;
}

void FlagShip::SetFlag(const std::string& key) { engine::Prefs::SetInt(std::string(keyPrefix) + key, kSet); }

bool FlagShip::GetFlag(int key) { return GetFlag(std::to_string(key)); }

void FlagShip::SetFlag(int key) { SetFlag(std::to_string(key)); }

}  // namespace letterloft
