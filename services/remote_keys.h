#pragma once
// Every remote-configuration key that the game reads, with the default that its reader
// passes. The readers give the default at the call site; this list is where to look them
// up. The last three are read straight from the SDK by the ad manager, with its own rules.
namespace letterloft::RemoteKeys {

// "normal" exactly selects the normal mode; anything else the endless mode (game session).
inline constexpr const char* GameMode = "game_mode";
inline constexpr const char* GameModeDefault = "normal";
// Chance that the next letter is guided along the letter tree; 0 keeps the built-in rate.
inline constexpr const char* GuideRate = "guide_rate";
inline constexpr float GuideRateDefault = 0.6f;
// Balloon size factor and the spawn pace (seconds), read by the spawner when it starts.
// Each number has a sane range (...Lowest .. ...Highest); a value outside it reads as the
// default, with a warning (a scale of 0 or a spawn time of 0 would stall or flood the game).
inline constexpr const char* BalloonScale = "balloon_scale";
inline constexpr float BalloonScaleDefault = 0.77f;
inline constexpr float BalloonScaleLowest = 0.3f;
inline constexpr float BalloonScaleHighest = 2.0f;
inline constexpr const char* MaxSpawnTime = "max_spawn_time";
inline constexpr float MaxSpawnTimeDefault = 1.8f;
inline constexpr float MaxSpawnTimeLowest = 0.1f;
inline constexpr float MaxSpawnTimeHighest = 10.0f;
inline constexpr const char* MidSpawnTime = "mid_spawn_time";
inline constexpr float MidSpawnTimeDefault = 0.5f;
inline constexpr float MidSpawnTimeLowest = 0.1f;
inline constexpr float MidSpawnTimeHighest = 10.0f;
inline constexpr const char* MinSpawnTime = "min_spawn_time";
inline constexpr float MinSpawnTimeDefault = 0.3f;
inline constexpr float MinSpawnTimeLowest = 0.1f;
inline constexpr float MinSpawnTimeHighest = 10.0f;
inline constexpr const char* MidSpawnPoint = "mid_spawn_point";
inline constexpr float MidSpawnPointDefault = 300.0f;
inline constexpr float MidSpawnPointLowest = 0.0f;
inline constexpr float MidSpawnPointHighest = 100000.0f;
inline constexpr const char* MinSpawnPoint = "min_spawn_point";
inline constexpr float MinSpawnPointDefault = 600.0f;
inline constexpr float MinSpawnPointLowest = 0.0f;
inline constexpr float MinSpawnPointHighest = 100000.0f;
// Ad manager (read as raw strings): the interstitial timer's start (120 s when empty), the
// first level (14 when empty, else the value minus 1) and "1" to enable rewarded ads.
inline constexpr const char* InterstitialInterval = "interstitial_interval";
inline constexpr const char* InterstitialFirstLevel = "interstitial_firstlevel";
inline constexpr const char* RewardedStatus = "rewarded_status";

}  // namespace letterloft::RemoteKeys
