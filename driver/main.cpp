// hcdrv: the compiler driver program; the target is chosen by the name it is started under.
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return hcdrv::run_program(args);
}
