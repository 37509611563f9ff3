/*
 * Parses a fixed-width time of day: the separators are checked first, then each two-digit field
 * against its own limit, and one bad field refuses the whole text.
 */
#include "frontends/shared/time_of_day_text.h"

#include <charconv>

namespace frontend {

namespace {

std::optional<std::uint8_t> TwoDigits(std::string_view text, unsigned limit) {
  unsigned value = 0;
  if (text.size() != 2 || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first non-digit, so "1x" gives 1 with `end` short of the
  // text's end. `limit` itself is refused: 23 passes for hours, 24 does not.
  if (error != std::errc{} || end != text.data() + text.size() || value >= limit) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<pc::TimeOfDay> ParseTimeOfDay(std::string_view t) {
  if (t.size() != 11 || t[2] != ':' || t[5] != ':' || t[8] != '.') return std::nullopt;
  const auto h = TwoDigits(t.substr(0, 2), 24);
  const auto m = TwoDigits(t.substr(3, 2), 60);
  const auto s = TwoDigits(t.substr(6, 2), 60);
  const auto c = TwoDigits(t.substr(9, 2), 100);
  if (!h || !m || !s || !c) return std::nullopt;
  return pc::TimeOfDay{*h, *m, *s, *c};
}

}  // namespace frontend
