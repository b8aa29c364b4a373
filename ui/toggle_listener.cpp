#include "ui/toggle_listener.h"

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "game/prefs_manager.h"

namespace letterloft {

bool ToggleListener::IsEnabled(BallonColor c) {
  return engine::Prefs::GetInt(PrefsManager::EnabledKey(c), 1) == 1;
}

bool ToggleListener::get() const { return IsEnabled(color); }

void ToggleListener::set() {
  if (toggle) engine::Prefs::SetInt(PrefsManager::EnabledKey(color), toggle->isOn() ? 1 : 0);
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
