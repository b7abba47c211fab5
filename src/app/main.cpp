// coword: the run sequence with the phases of every subsystem.
#include "app/program.h"
#include "app/run_phases.h"
#include "base/heap_memory.h"

int main(int argc, char** argv) {
  coword::mapLargeBlocksApart();
  return coword::runProgram(argc, argv, coword::runPhases());
}
