// Runs a test program where only loopback exists: in a network namespace of its own, so that
// nothing a test starts can reach past this machine, whatever address it was given. Where no
// namespace can be made (a container that forbids them), it says so once and runs the program
// as it is.
//
//   run_offline PROGRAM [ARGS...]
#include <stdlib.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "support/network_namespace.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: run_offline PROGRAM [ARGS...]\n";
    return 2;
  }
  if (std::string why; network_namespace::enter(false, why))
    ::setenv(network_namespace::kOfflineVariable, "1", 1);
  else
    std::cerr << "run_offline: no network namespace here (" << why
              << "); running on this machine's network\n";
  ::execv(argv[1], argv + 1);
  std::cerr << "run_offline: cannot run " << argv[1] << "\n";
  return 127;
}
