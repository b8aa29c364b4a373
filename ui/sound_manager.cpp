/*
 * Plays one sound effect per game event. awake() turns the clip paths in audios into players with
 * the same indices, and each event method passes its index and its name to play(), which checks
 * the index and the sound switch before it plays and raises onSound. The index constants follow
 * the group offsets of ui/sound_clips.h, so the order of audios has to match that header.
 */
#include "ui/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "game/prefs_manager.h"
#include "ui/sound_clips.h"

namespace letterloft {

SoundManager* SoundManager::Instance = nullptr;
engine::Event<const std::string&, const std::string&> SoundManager::onSound;

ENGINE_STATIC_RESET(SoundManager) {
  SoundManager::Instance = nullptr;
  SoundManager::onSound.clear();
}

namespace {
// Indices into `audios` and `sounds`.
constexpr std::size_t kPop = 0, kCorrect = 1, kWrong = 2, kRemove = 3, kWin = 4, kGameOver = 5,
                      kReady = kReadyClips, kUsed = kPowerClips, kSlowEnd = kLaterClips,
                      kButton = kLaterClips + 1, kRefused = kLaterClips + 2;
}  // namespace

// Built once, on the first call, so the returned reference stays valid for later callers.
const std::vector<std::string>& SoundManager::ClipFiles() {
  static const std::vector<std::string> files(kSoundClips.begin(), kSoundClips.end());
  return files;
}

std::vector<std::string> SoundManager::DefaultClips(const std::filesystem::path& soundsDir) {
  const std::string dir = soundsDir.string() + "/";
  std::vector<std::string> out;
  for (const std::string& f : ClipFiles()) out.push_back(dir + f);
  return out;
}

void SoundManager::awake() {
  // A duplicate returns before it makes any players, and Instance keeps pointing at the first
  // manager.
  if (Instance) {
    engine::destroy(gameObject());
    return;
  }
  Instance = this;
  for (const std::string& clip : audios) {
    // An AudioSource plays only when told to (it has no play-on-wake).
    auto& player = gameObject().addComponent<engine::AudioSource>();
    player.clip = clip;
    sounds.emplace_back(player);
  }
  engine::dontDestroyOnLoad(gameObject());
}

void SoundManager::onDestroy() {
  // Without this test, the end of a duplicate would clear the pointer to the live manager.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::BalloonPop() { play(kPop, "BalloonPop"); }
void SoundManager::CorrectWord() { play(kCorrect, "CorrectWord"); }
void SoundManager::WrongWord() { play(kWrong, "WrongWord"); }
void SoundManager::RemoveLetter() { play(kRemove, "RemoveLetter"); }
void SoundManager::Win() { play(kWin, "Win"); }
void SoundManager::GameOver() { play(kGameOver, "GameOver"); }
void SoundManager::PowerReady(BallonColor color) {
  // The colour's numeric value is the offset in its group: value 1 gives 6 + 1 = 7. The rows of
  // kPowerColors must therefore be in BallonColor order.
  play(kReady + static_cast<std::size_t>(color), "PowerReady");
}
void SoundManager::PowerUsed(BallonColor color) {
  play(kUsed + static_cast<std::size_t>(color), "PowerUsed");
}
void SoundManager::SlowDownEnd() { play(kSlowEnd, "SlowDownEnd"); }
void SoundManager::Button() { play(kButton, "Button"); }
void SoundManager::Refused() { play(kRefused, "Refused"); }

void SoundManager::play(std::size_t index, const char* operation) {
  // An index past the end gives null, so a short audios list silences the missing effects. onSound
  // is raised only for effects that are really started.
  engine::AudioSource* player = index < sounds.size() ? sounds[index].get() : nullptr;
  if (!player || !PrefsManager::GetSound()) return;
  player->Play();
  onSound.invoke(operation, player->clip);
}

}  // namespace letterloft
