#include "frontends/looks/looks.h"

#include <string>

namespace frontend {

namespace {

// A look's name and the few words a help text gives it beside the name, empty where the name
// says it. A switch with no default: a new look that is not here is a compiler's warning.
struct LookWords {
  std::string_view name;
  std::string_view hint;
};

LookWords WordsOf(Look look) {
  switch (look) {
    case Look::kSharp:
      return {"sharp", ""};
    case Look::kVga:
      return {"vga", "scan lines"};
    case Look::kPixels:
      return {"pixels", ""};
  }
  return {"sharp", ""};
}

// The names joined, each with `mark` after it where `marked` says so.
template <typename Marked>
std::string Joined(std::string_view separator, std::string_view lastSeparator, Marked marked) {
  std::string joined;
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    if (i != 0) joined += i + 1 == kLooks.size() ? lastSeparator : separator;
    joined += WordsOf(kLooks[i]).name;
    joined += marked(kLooks[i]);
  }
  return joined;
}

}  // namespace

std::string_view LookName(Look look) { return WordsOf(look).name; }

std::optional<Look> LookNamed(std::string_view name) {
  for (const Look look : kLooks) {
    if (LookName(look) == name) return look;
  }
  return std::nullopt;
}

Look NextLook(Look look) {
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    // The modulo wraps the end round: kPixels at index 2 gives 3 % 3 = 0, kSharp.
    if (kLooks[i] == look) return kLooks[(i + 1) % kLooks.size()];
  }
  return kDefaultLook;
}

std::string_view LookNames() {
  static const std::string names = Joined("|", "|", [](Look) { return std::string(); });
  return names;
}

std::string LookNamesInWords(bool markDefault) {
  return Joined(", ", " or ", [markDefault](Look look) {
    return markDefault && look == kDefaultLook ? std::string(" (default)") : std::string();
  });
}

std::string LookCycle() {
  return Joined(", ", ", ", [](Look look) {
    const std::string_view hint = WordsOf(look).hint;
    return hint.empty() ? std::string() : " (" + std::string(hint) + ")";
  });
}

}  // namespace frontend
