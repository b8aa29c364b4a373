#pragma once
// The game's scenes, assembled from components with their authored values.
namespace letterloft {

inline constexpr const char* kLoadingScene = "Loading";

// Registers every scene builder with the engine's scene manager (once per process).
void registerScenes();

}  // namespace letterloft
