// Keeps the library target defined while the folder has no sources of its own yet.
