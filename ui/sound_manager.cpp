/*
 * Plays effects by slot: each public method passes its index and name to play(), which uses the
 * player that awake() built from the same slot of audios. Before awake() has run there are no
 * players, and a request does nothing.
 */
#include "ui/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "game/asset_dirs.h"

namespace letterloft {

SoundManager* SoundManager::Instance = nullptr;
engine::Event<const std::string&, const std::string&> SoundManager::onSound;

ENGINE_STATIC_RESET(SoundManager) {
  SoundManager::Instance = nullptr;
  SoundManager::onSound.clear();
}

namespace {
// Indices into `audios` and `sounds`.
constexpr std::size_t kPop = 0, kCorrect = 1, kWrong = 2, kRemove = 3;
}  // namespace

std::vector<std::string> SoundManager::DefaultClips() {
  const std::string dir = (AssetDirs::assets() / "sounds").string() + "/";
  return {dir + "pop.wav", dir + "correct.wav", dir + "wrong.wav", dir + "remove.wav"};
}

void SoundManager::awake() {
  if (Instance) {
    // Returns before any player is added, and onDestroy() leaves Instance alone because it points
    // to the first manager.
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
  if (Instance == this) Instance = nullptr;
}

void SoundManager::BalloonPop() { play(kPop, "BalloonPop"); }
void SoundManager::CorrectWord() { play(kCorrect, "CorrectWord"); }
void SoundManager::WrongWord() { play(kWrong, "WrongWord"); }
void SoundManager::RemoveLetter() { play(kRemove, "RemoveLetter"); }

void SoundManager::play(std::size_t index, const char* operation) {
  engine::AudioSource* player = index < sounds.size() ? sounds[index].get() : nullptr;
  // A list of clips that is too short, or a player that is gone, makes the effect silent, and
  // onSound is not raised for it.
  if (!player) return;
  player->Play();
  onSound.invoke(operation, player->clip);
}

}  // namespace letterloft
