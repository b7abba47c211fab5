// coword: the run sequence with the phases of every subsystem.
#include "driver/program.h"
#include "run_phases.h"

int main(int argc, char** argv) {
  return coword::runProgram(argc, argv, coword::runPhases());
}
