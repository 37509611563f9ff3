/*
 * Keeps the one machine pointer that the show's routines share; BindMachine must run before
 * BoundMachine.
 */
#include "display/hardware.h"

#include <cassert>

namespace intro {

namespace {
pc::Machine* bound = nullptr;
}

void BindMachine(pc::Machine& machine) { bound = &machine; }

pc::Machine& BoundMachine() {
  assert(bound != nullptr && "a front end binds a machine before the show starts");
  return *bound;
}

}  // namespace intro
