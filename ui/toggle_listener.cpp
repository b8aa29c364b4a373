/*
 * Ties a toggle to the stored flag of one balloon colour. awake() copies the flag into the toggle
 * before start() adds the listener, so this first setting does not come back through set(); later
 * changes are stored by it.
 */
#include "ui/toggle_listener.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/power_colors.h"
#include "game/prefs_manager.h"

namespace letterloft {

bool ToggleListener::IsEnabled(BallonColor c) {
  // A missing flag reads as 1; a stored value other than 1 counts as off.
  return engine::Prefs::GetInt(PrefsManager::EnabledKey(c), 1) == 1;
}

bool ToggleListener::get() const { return IsEnabled(color); }

void ToggleListener::set() {
  if (!toggle) return;
  engine::Prefs::SetInt(PrefsManager::EnabledKey(color), toggle->isOn() ? 1 : 0);
  // Checked after the store, so the change just made is counted.
  if (!AnyEnabled())
    engine::Debug::LogWarning(
        "ToggleListener: every balloon colour is switched off; balloons keep all four colours "
        "until one is switched on again");
}

bool ToggleListener::AnyEnabled() {
  for (const PowerColor& p : kPowerColors)
    if (IsEnabled(p.color)) return true;
  return false;
}

void ToggleListener::awake() {
  toggle = getComponent<engine::Toggle>();
  if (toggle) toggle->setIsOn(get());
}

void ToggleListener::start() {
  if (!toggle) return;
  engine::Ref<ToggleListener> self(this);
  // The new value is ignored: set() reads the toggle's state itself.
  toggle->onValueChanged.add([self](bool) {
    if (self) self->set();
  });
}

}  // namespace letterloft
