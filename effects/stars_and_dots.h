// The starfield and the dot logo set up together, before the loop moves them.
#pragma once

namespace intro {

// Their colours, the stars scattered and the dots laid out.
void InitStarsAndDots();

}  // namespace intro
