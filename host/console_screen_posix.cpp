#include "host/console_screen.h"

// A terminal takes the closing screen's codes (frontends/shared/terminal_screen): no console of
// its own to draw on, and none to hold open.
namespace host {

bool DrawOnConsole(std::FILE*, const pc::TextScreen&, int, int) { return false; }

void HoldOwnConsole() {}

}  // namespace host
