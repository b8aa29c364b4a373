/*
 * Frees SDL objects through one overloaded deleter and starts and stops SDL's subsystems and
 * SDL_ttf by object lifetime, turning a failed start into an exception that carries SDL's error
 * text.
 */
#include "engine/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace engine {

void SdlDeleter::operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
// Destroying a renderer also frees its textures, so texture pointers must go before their
// renderer.
void SdlDeleter::operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
void SdlDeleter::operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
void SdlDeleter::operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
void SdlDeleter::operator()(TTF_Font* p) const { TTF_CloseFont(p); }
void SdlDeleter::operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }

std::string sdlError(std::string_view what) {
  std::string text(what);
  const char* reason = SDL_GetError();
  if (reason && *reason) text += std::string(": ") + reason;
  return text;
}

namespace {
int g_holders = 0;  // live SdlSubsystem guards; SDL_Quit when it drops to zero

// Video and audio together give "video, audio"; bits not listed here are left out.
std::string subsystemNames(std::uint32_t flags) {
  std::string names;
  const auto add = [&](std::uint32_t bit, const char* name) {
    if (!(flags & bit)) return;
    if (!names.empty()) names += ", ";
    names += name;
  };
  add(SDL_INIT_VIDEO, "video");
  add(SDL_INIT_AUDIO, "audio");
  add(SDL_INIT_EVENTS, "events");
  add(SDL_INIT_TIMER, "timer");
  return names.empty() ? std::string("none") : names;
}
}  // namespace

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : _flags(flags) {
  if (SDL_InitSubSystem(flags) != 0) {
    // The message is built before SDL_Quit so that the shutdown cannot disturb SDL's error text.
    const std::string message = sdlError("SDL could not start " + subsystemNames(flags));
    if (g_holders == 0) SDL_Quit();
    throw std::runtime_error(message);
  }
  // Counted only after success: a throwing constructor runs no destructor to count down again.
  ++g_holders;
}

SdlSubsystem::~SdlSubsystem() {
  SDL_QuitSubSystem(_flags);
  if (--g_holders == 0) SDL_Quit();
}

TtfLibrary::TtfLibrary() {
  if (TTF_Init() != 0) throw std::runtime_error(sdlError("SDL_ttf could not start"));
}

// Fonts must be closed before the last TTF_Quit.
TtfLibrary::~TtfLibrary() { TTF_Quit(); }

}  // namespace engine
