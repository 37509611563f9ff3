// The picture the show opens, by name, in its current folder: a front end puts it there, and on
// DOS it lies beside the program.
#pragma once

namespace intro {

inline constexpr char PictureFile[] = "boh_j.dat";

}  // namespace intro
