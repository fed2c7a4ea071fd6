// The DOSBox cases' main, which runs a case again after the emulator's own crash.
#include "tests/harness/emulators/referee_crash.h"

int main(int argc, char** argv) {
  return harness::RunCasesAgainAfterRefereeCrash(argc, argv);
}
