#pragma once
// Ownership of SDL itself and of SDL objects, shared by the SDL back-ends. Every SDL
// resource is held by exactly one SdlPtr (or one guard below) that frees it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct Mix_Chunk;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct SdlDeleter {
  void operator()(SDL_Window* p) const;
  void operator()(SDL_Renderer* p) const;
  void operator()(SDL_Texture* p) const;
  void operator()(SDL_Surface* p) const;
  void operator()(TTF_Font* p) const;
  void operator()(Mix_Chunk* p) const;
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// `what` followed by SDL's last error, for exceptions and log lines.
[[nodiscard]] std::string sdlError(std::string_view what);

// Keeps SDL subsystems (SDL_INIT_* flags) up while it lives. SDL counts subsystem users
// itself; the guards count holders so that SDL_Quit runs when the last one goes. Create
// and destroy on the main thread only.
class SdlSubsystem {
 public:
  // Throws std::runtime_error naming the subsystem and SDL's reason when it cannot start.
  explicit SdlSubsystem(std::uint32_t flags);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

 private:
  std::uint32_t _flags;
};

// Keeps SDL_ttf initialised while it lives (SDL_ttf counts TTF_Init calls).
class TtfLibrary {
 public:
  TtfLibrary();  // throws std::runtime_error when FreeType cannot start
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
};

}  // namespace engine
