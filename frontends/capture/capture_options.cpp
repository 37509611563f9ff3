#include "frontends/capture/capture_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <string_view>

#include "frontends/capture/key_names.h"

namespace capture {

namespace {

// Wait numbers count from 1; a run of a year at 70 Hz stays far below the bound. The help names
// the value N rather than the range.
const CLI::Validator kWaitNumbers =
    CLI::Range(std::uint64_t{1}, std::uint64_t{1'000'000'000'000}).description("");

std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<unsigned> TwoDigits(std::string_view text, unsigned limit) {
  if (text.size() != 2) return std::nullopt;
  const auto value = Number(text);
  if (!value || *value >= limit) return std::nullopt;
  return static_cast<unsigned>(*value);
}

}  // namespace

bool CaptureOptions::DumpsAt(std::uint64_t wait) const {
  for (const WaitRange& r : dumps) {
    if (wait >= r.first && wait <= r.last) return true;
  }
  return false;
}

std::optional<pc::TimeOfDay> ParseTimeOfDay(const std::string& text) {
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  const std::string_view t{text};
  const auto h = TwoDigits(t.substr(0, 2), 24);
  const auto m = TwoDigits(t.substr(3, 2), 60);
  const auto s = TwoDigits(t.substr(6, 2), 60);
  const auto c = TwoDigits(t.substr(9, 2), 100);
  if (!h || !m || !s || !c) return std::nullopt;
  return pc::TimeOfDay{static_cast<std::uint8_t>(*h), static_cast<std::uint8_t>(*m),
                       static_cast<std::uint8_t>(*s), static_cast<std::uint8_t>(*c)};
}

std::optional<std::vector<WaitRange>> ParseWaitList(const std::string& text) {
  std::vector<WaitRange> ranges;
  std::string_view rest{text};
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const auto dash = item.find('-');
    const auto first = Number(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : Number(item.substr(dash + 1));
    if (!first || !last || *first == 0 || *last < *first) return std::nullopt;
    ranges.push_back({*first, *last});
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return ranges;
}

bool ParseKeyOption(const std::string& text, std::multimap<std::uint64_t, pc::KeyEvent>& into) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  const auto wait = Number(std::string_view{text}.substr(0, colon));
  if (!wait || *wait == 0) return false;
  const std::string event = text.substr(colon + 1);
  if (event == "break") {
    into.emplace(*wait, pc::KeyEvent{pc::KeyEvent::Kind::kCtrlBreak, 0});
    return true;
  }
  const auto second = event.find(':');
  if (second == std::string::npos) return false;
  const std::string kind = event.substr(0, second);
  const auto make = MakeCodeForKeyName(event.substr(second + 1));
  if (!make) return false;
  using Kind = pc::KeyEvent::Kind;
  if (kind == "down" || kind == "tap") into.emplace(*wait, pc::KeyEvent{Kind::kDown, *make});
  if (kind == "up" || kind == "tap") into.emplace(*wait, pc::KeyEvent{Kind::kUp, *make});
  return kind == "down" || kind == "up" || kind == "tap";
}

std::optional<CaptureOptions> ParseCaptureOptions(int argc, char** argv, int& exitStatus) {
  CLI::App app{"Plays the intro without a window, on the emulated clock, as fast as the host can."};
  app.name("boh-intro-capture");
  app.set_version_flag("--version", "boh-intro-capture " INTRO_VERSION, "Print the version and exit");
  app.footer("The exit status is the show's (0 after ESC, 255 after Ctrl-Break, a runtime error's code),\n"
             "124 when --until stopped it, 2 for a bad command line. See boh-intro-capture(1).");
  CaptureOptions options;
  std::string time;
  std::vector<std::string> keys;
  std::vector<std::uint64_t> escapes;
  std::string dumps;
  std::string trace;
  std::string out;
  app.add_option("--time", time, "time of day at start, HH:MM:SS.CC (default: the host's)")->type_name("HH:MM:SS.CC");
  app.add_option("--key", keys, "N:EVENT, applied when retrace wait N returns; EVENT is down:K, up:K, tap:K or break")
      ->take_all()
      ->type_name("N:EVENT");
  app.add_option("--esc", escapes, "the same as --key N:down:esc")->check(kWaitNumbers)->type_name("N");
  app.add_option("--until", options.until, "stop the show with status 124 if it still runs after wait N")
      ->check(kWaitNumbers)
      ->type_name("N");
  app.add_option("--dump", dumps, "waits to dump, as 5, 1-445 or 446,450-460")->type_name("LIST");
  app.add_option("--trace", trace, "write every port access, BIOS call and retrace wait to FILE")->type_name("FILE");
  app.add_option("--out", out, "folder for the files written (default .)")->type_name("DIR");

  const auto usage = [&](const std::string& problem) {
    std::cerr << "boh-intro-capture: " << problem << "\n"
              << "usage: boh-intro-capture [--time HH:MM:SS.CC] [--key N:EVENT]... [--esc N] [--until N]"
                 " [--dump LIST] [--trace FILE] [--out DIR]\n";
    exitStatus = 2;
    return std::nullopt;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& helpOrVersion) {
    exitStatus = app.exit(helpOrVersion);
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    return usage(error.what());
  }

  if (!time.empty()) {
    options.startTime = ParseTimeOfDay(time);
    if (!options.startTime) return usage("--time takes HH:MM:SS.CC, for example 12:30:00.00");
  }
  for (const std::string& key : keys) {
    if (!ParseKeyOption(key, options.keys)) return usage("bad --key '" + key + "': N:down:K, N:up:K, N:tap:K or N:break");
  }
  for (const std::uint64_t wait : escapes) {
    if (wait == 0) return usage("--esc takes a wait number from 1");
    options.keys.emplace(wait, pc::KeyEvent{pc::KeyEvent::Kind::kDown, pc::scan::kEsc});
  }
  if (!dumps.empty()) {
    const auto ranges = ParseWaitList(dumps);
    if (!ranges) return usage("bad --dump '" + dumps + "': a list such as 5, 1-445 or 446,450-460");
    options.dumps = *ranges;
  }
  if (!trace.empty()) options.traceFile = trace;
  if (!out.empty()) options.outDir = out;
  exitStatus = 0;
  return options;
}

}  // namespace capture
