// The show's variables as bytes (a saved state), every field checked against what the routines
// can take: an index stays inside its table, a level is a DAC's 6-bit level, a counter is one of
// the values its routine counts through.
#pragma once

#include "pc/state_bytes.h"
#include "show_state/show_state.h"

namespace intro {

// The show's variables, listed once for writing and reading (pc/state_bytes.h).
template <typename Io, typename Variables>
void ShowVariableFields(Io& io, Variables& v);

void SaveShowVariables(pc::StateWriter& out, const ShowVariables& v);
// Fills `v` only when every field passed.
void LoadShowVariables(pc::StateReader& in, ShowVariables& v);

}  // namespace intro
