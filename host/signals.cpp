#include "host/signals.h"

#include <signal.h>
#include <unistd.h>

namespace host {

namespace {
void OnHangUp(int) { kill(getpid(), SIGTERM); }
}  // namespace

void EndOnHangUp() {
  struct sigaction action {};
  if (sigaction(SIGHUP, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

void IgnoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }

}  // namespace host
