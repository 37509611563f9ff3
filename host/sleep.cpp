/*
 * Reads the steady clock as whole nanoseconds since that clock's own epoch.
 */
#include "host/sleep.h"

#include <chrono>

namespace host {

std::int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace host
