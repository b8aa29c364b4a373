#pragma once
// What the game asks of the page it runs in (emscripten builds only). Sizes are in CSS
// pixels unless they say otherwise.
#include <functional>
#include <optional>
#include <string>

#include "web/page_layout.h"
#include "web/storage_sync.h"

namespace letterloft::web::browser {

// The page address's query string ("?trace=1").
[[nodiscard]] std::string query();
// window.devicePixelRatio.
[[nodiscard]] float pixelRatio();
// env(safe-area-inset-*) as the page's probe element reports it.
[[nodiscard]] CssInsets safeAreaInsets();
// One line to the browser console (console.log; console.warn for `warning`).
void consoleLine(const std::string& line, bool warning = false);
// Writes the in-memory data folder to the browser's database (IndexedDB); `done` runs
// when that has finished, on the main thread. The page itself shows a failure (and a
// browser that keeps nothing) to the player.
void syncStorage(std::function<void(SyncResult)> done);
// Fetches `url` from the page's own host, never from a cache; `answer` gets the body, or
// nothing when the request failed (network, HTTP status); on the main thread.
void fetchText(const std::string& url, std::function<void(std::optional<std::string>)> answer);
// Tells the page that the game drew its first frame (it hides its own loading note).
void firstFrameDrawn();
// Shows the player a passing notice over the game.
void notice(const std::string& text);
// Tells the player the game could not start, and why (it stays on the page).
void stopped(const std::string& text);
// Asks the page for a language's word list (languages/<code>/ on the host, written into the
// language's folder, with the download's progress shown); the page then calls
// letterloft_language_ready(code, arrived).
void fetchLanguage(const std::string& code);

}  // namespace letterloft::web::browser
