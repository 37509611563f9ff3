// The looks the front ends show the screen in, and their names, as the window's settings, its
// environment variable, the capture tool's --record-look and the page's ?look= spell them.
// What each look draws is in docs/looks.md; the code of each is in a file of its own:
// look_pixels.h, look_sharp.h, look_vga.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

enum class Look : std::uint8_t { kSharp, kVga, kPixels };

// In the order the window's look key steps through them; the first is the default.
inline constexpr std::array kLooks = {Look::kSharp, Look::kVga, Look::kPixels};
inline constexpr Look kDefaultLook = kLooks[0];

std::string_view LookName(Look look);
std::optional<Look> LookNamed(std::string_view name);
Look NextLook(Look look);
// "sharp|vga|pixels", for usage lines and messages.
std::string_view LookNames();
// "sharp, vga or pixels", for help texts and messages; "sharp (default), vga or pixels" with
// the default marked.
std::string LookNamesInWords(bool markDefault = false);
// "sharp, vga (scan lines), pixels": the looks in the order the window's key steps through them,
// with the few words a help text gives a look whose name does not say what it looks like.
std::string LookCycle();

}  // namespace frontend
