// Two rings of eight green levels, DAC entries 16-23 and 24-31, turned one place toward the
// lower entries on every call and written back as pure greens.
#pragma once

#include "show_state/show_types.h"

namespace intro {

void CycleBands();

}  // namespace intro
