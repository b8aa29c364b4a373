// Anchor so that engine_sdl is never an empty library.
