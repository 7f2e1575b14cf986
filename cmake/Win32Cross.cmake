# Cross build of the win32 backend and its test program; filled in with the platform layer.
