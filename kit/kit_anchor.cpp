// Anchor so that the kit library is never empty.
