// Anchor so that letterloft_app is never an empty library.
