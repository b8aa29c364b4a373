// Placeholder until the game session lands.
