// Entry of the Windows program; replaced by the application core's entry.
#include <cstdio>

int main() {
#if defined(_WIN32)
  return 0;
#else
  std::puts("This application runs on Windows only.");
  return 1;
#endif
}
