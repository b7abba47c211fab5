// coword: the run sequence with the phases of every subsystem.
#include "app/program.h"
#include "app/run_phases.h"

int main(int argc, char** argv) {
  return coword::runProgram(argc, argv, coword::runPhases());
}
