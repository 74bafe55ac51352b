// Checks that make a level file safe to load before anything is changed.
