// Checks a picture file against what the show needs from it. Every problem is one line of
// text; an empty list means the show can use the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace picture {

std::vector<std::string> CheckPicture(std::span<const std::uint8_t> file);

}  // namespace picture
