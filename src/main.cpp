// coword: each subsystem wires its phases into the run here, one line each.
#include "driver/program.h"

int main(int argc, char** argv) {
  coword::Phases phases;
  return coword::runProgram(argc, argv, phases);
}
