// The browser build's entry: the page runs main() once its packed files and its data
// folder are loaded; the game then runs from the browser's animation frames.
#include "web/web_game.h"

int main() { return letterloft::web::startInBrowser(); }
