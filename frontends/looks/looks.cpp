#include "frontends/looks/looks.h"

#include <string>

namespace frontend {

std::string_view LookName(Look look) {
  switch (look) {
    case Look::kSharp:
      return "sharp";
    case Look::kVga:
      return "vga";
    case Look::kPixels:
      return "pixels";
  }
  return "sharp";
}

std::optional<Look> LookNamed(std::string_view name) {
  for (const Look look : kLooks) {
    if (LookName(look) == name) return look;
  }
  return std::nullopt;
}

Look NextLook(Look look) {
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    if (kLooks[i] == look) return kLooks[(i + 1) % kLooks.size()];
  }
  return kDefaultLook;
}

std::string_view LookNames() {
  static const std::string names = [] {
    std::string joined;
    for (const Look look : kLooks) {
      if (!joined.empty()) joined += '|';
      joined += LookName(look);
    }
    return joined;
  }();
  return names;
}

}  // namespace frontend
