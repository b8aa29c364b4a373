#pragma once
// The game in a browser page (emscripten builds only): the SDL back-ends on the page's
// canvas, a frame per animation frame of the browser, the stored settings in the page's
// data folder (kept in IndexedDB), remote values from remote.json beside the page, and
// the trace in the console when the address asks for it (?trace=1).
//
// One game per page, made by main() and kept until the page goes.
namespace letterloft::web {

// Starts the game and hands the main loop to the browser. Returns only on failure to
// start (the reason went to the console), with the exit code.
int startInBrowser();

}  // namespace letterloft::web
