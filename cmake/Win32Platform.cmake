# Windows build of the platform layer; filled in with the platform layer.
