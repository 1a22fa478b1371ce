// Crashes on purpose with an access violation, so the harness test can see that a crash ends the
// program at once instead of waiting for a debugger.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A volatile write through a pointer the compiler cannot prove null: a real fault that the
  // optimiser may neither drop nor turn into a trap instruction.
  volatile int* volatile target = nullptr;
  *target = 1;
  return 0;
}
