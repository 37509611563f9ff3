/*
 * Turns the capture tool's argv into a CaptureOptions, or prints why it can't and returns nothing.
 * CLI11 splits the command line and checks the plain numbers; times, keys, wait lists and frame
 * sizes arrive as text and go through small parsers that answer with an empty optional or false.
 * ParseCaptureOptions then checks that the recording options fit each other and the file's format.
 * The first problem found ends the parse, so a caller must test the returned optional before using
 * it and leave with exitStatus when it is empty.
 */
#include "frontends/capture/capture_options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "frontends/capture/exit_statuses.h"
#include "frontends/capture/key_names.h"
#include "frontends/capture/recording/output_file.h"
#include "frontends/capture/recording/shown_name.h"
#include "frontends/looks/looks.h"
#include "frontends/shared/program_name.h"
#include "host/utf8_names.h"

namespace capture {

namespace {

// Wait numbers count from 1; a run of a year at 70 Hz stays far below the bound. The help names
// the value N rather than the range.
const CLI::Validator kWaitNumbers = CLI::Range(std::uint64_t{1}, std::uint64_t{1'000'000'000'000}).description("");

// Reads an unsigned decimal that must fill the whole text. from_chars takes no sign or leading
// space and reports a value past 64 bits, and the test on `end` refuses a tail, so "12x", "-5", "
// 7" and "" all give nullopt.
std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A recording from a thumbnail to 8K; frame rates from one a second to beyond any monitor's.
constexpr std::uint64_t kSmallestRecordSide = 16;
constexpr std::uint64_t kLargestRecordSide = 8192;
const CLI::Range kRecordRates(1, 240);

}  // namespace

// Splits at the first x: "640x400" gives 640 and 400, while "640x400x2" fails because Number
// refuses "400x2".
std::optional<recording::FrameSize> ParseFrameSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = Number(std::string_view{text}.substr(0, x));
  const auto height = Number(std::string_view{text}.substr(x + 1));
  if (!width || !height || *width < kSmallestRecordSide || *height < kSmallestRecordSide ||
      *width > kLargestRecordSide || *height > kLargestRecordSide) {
    return std::nullopt;
  }
  // Both sides lie between 16 and 8192 by now, so the casts from 64 bits to int lose nothing.
  return recording::FrameSize{static_cast<int>(*width), static_cast<int>(*height)};
}

// Both ends of a range count. Ranges may overlap or stand in any order, since the first one that
// holds the wait settles it.
bool CaptureOptions::DumpsAt(std::uint64_t wait) const {
  for (const WaitRange& r : dumps) {
    if (wait >= r.first && wait <= r.last) return true;
  }
  return false;
}

// Cuts one item off the front per turn: "446,450-460" gives {446, 446} and {450, 460}. An empty
// item, as after a trailing comma, reaches Number as empty text and refuses the whole list, as do
// wait 0 and a range that runs backwards.
std::optional<std::vector<WaitRange>> ParseWaitList(const std::string& text) {
  std::vector<WaitRange> ranges;
  std::string_view rest{text};
  while (true) {
    const auto comma = rest.find(',');
    // With no comma left, npos as the length takes all of `rest`; an item without a dash is read
    // whole in the same way.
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

// Adds to `into` only when it returns true. "5:tap:esc" adds a down and an up at wait 5; "5:break"
// adds a single event and needs no key name.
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
  // A tap passes both tests. Equal keys in a multimap keep their insertion order, so the down has
  // to be added first to be applied before the up.
  if (kind == "down" || kind == "tap") into.emplace(*wait, pc::KeyEvent{Kind::kDown, *make});
  if (kind == "up" || kind == "tap") into.emplace(*wait, pc::KeyEvent{Kind::kUp, *make});
  return kind == "down" || kind == "up" || kind == "tap";
}

std::optional<CaptureOptions> ParseCaptureOptions(int argc, char** argv, int& exitStatus) {
  CLI::App app{"Plays the intro without a window, on the emulated clock, as fast as the host can."};
  app.name(frontend::kCaptureProgramName);
  app.set_version_flag("--version", std::string(frontend::kCaptureProgramName) + " " INTRO_VERSION,
                       "Print the version and exit");
  app.footer(
      "The exit status is the show's (0 after ESC, 255 after Ctrl-Break, a runtime error's code),\n"
      "124 when --until stopped it, 74 when a file could not be written, 2 for a bad command line,\n"
      "1 for a failure of the tool itself. See " +
      std::string(frontend::kCaptureProgramName) + "(1).");
  // add_option binds these locals by reference, so they must outlive app.parse. Most are turned
  // into fields of `options` after it; `until` is written there directly.
  CaptureOptions options;
  std::string time;
  std::vector<std::string> keys;
  std::vector<std::uint64_t> escapes;
  std::string dumps;
  std::string trace;
  std::string out;
  std::string record;
  // Absent and empty are two things: "--record-look ''" names no look, and is refused as one.
  std::optional<std::string> recordSize;
  std::optional<int> recordFps;
  std::optional<std::string> recordLook;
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
  app.add_option("--record", record, "record every displayed frame to FILE: .mkv, .mp4, .gif or .apng")
      ->type_name("FILE");
  app.add_option("--record-size", recordSize, "the recording's size WxH")->type_name("WxH");
  app.add_option("--record-look", recordLook, "how it is stretched to that size: " + frontend::LookNamesInWords(true))
      ->type_name("LOOK");
  app.add_option("--record-fps", recordFps, "record the frame shown at each 1/N s instead of every refresh")
      ->check(kRecordRates)
      ->option_text("N (1 to 240)");

  // For a command line of the wrong form: the problem and the usage line. The nullopt returned
  // here becomes the empty result of ParseCaptureOptions.
  const auto usage = [&](const std::string& problem) {
    std::cerr << frontend::kCaptureProgramName << ": " << problem << "\n"
              << "usage: " << frontend::kCaptureProgramName
              << " [--time HH:MM:SS.CC] [--key N:EVENT]... [--esc N] [--until N]"
                 " [--dump LIST] [--trace FILE] [--out DIR]"
                 " [--record FILE [--record-size WxH] [--record-look LOOK] [--record-fps N]]\n";
    exitStatus = 2;
    return std::nullopt;
  };
  // Said in one line, before the show starts.
  const auto refuse = [&](const std::string& problem) {
    std::cerr << frontend::kCaptureProgramName << ": " << problem << "\n";
    exitStatus = 2;
    return std::nullopt;
  };
  // CLI11 derives Success from ParseError, so its handler has to come first; otherwise --help and
  // --version would end as usage errors with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& helpOrVersion) {
    // exit writes the text through std::cout, which by default shares C's stdout, so the fflush
    // below is what brings a failed write to light while the status can still be changed.
    exitStatus = app.exit(helpOrVersion);
    // The text is the answer: one that did not arrive is a failed write.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      std::cerr << frontend::kCaptureProgramName << ": " << WriteFailure("standard output", errno).what() << "\n";
      exitStatus = kWriteFailedExitStatus;
    }
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    return usage(error.what());
  }
  // A value given as nothing is no value at all: refused, not taken for the option left out.
  for (const char* option : {"--time", "--dump", "--trace", "--out", "--record", "--record-size"}) {
    // Looks at the raw results because the bound string is empty both for an empty value and for
    // an option left out. --key needs no entry here: ParseKeyOption finds no colon in an empty
    // value and refuses it.
    const CLI::Option* given = app.get_option(option);
    for (const std::string& value : given->results()) {
      if (value.empty()) return refuse(std::string(option) + " takes a value, not an empty one");
    }
  }

  if (!time.empty()) {
    options.startTime = ParseTimeOfDay(time);
    if (!options.startTime) return usage("--time takes HH:MM:SS.CC, for example 12:30:00.00");
  }
  for (const std::string& key : keys) {
    if (!ParseKeyOption(key, options.keys))
      return usage("bad --key " + QuotedName(key) + ": N:down:K, N:up:K, N:tap:K or N:break");
  }
  // These go in after the --key events, so at the same wait the ESC is applied after them,
  // whatever the order on the command line.
  for (const std::uint64_t wait : escapes) {
    if (wait == 0) return usage("--esc takes a wait number from 1");
    options.keys.emplace(wait, pc::KeyEvent{pc::KeyEvent::Kind::kDown, pc::scan::kEsc});
  }
  if (!dumps.empty()) {
    const auto ranges = ParseWaitList(dumps);
    if (!ranges) return usage("bad --dump " + QuotedName(dumps) + ": a list such as 5, 1-445 or 446,450-460");
    options.dumps = *ranges;
  }
  if (!trace.empty()) options.traceFile = host::PathFromUtf8(trace);
  if (!out.empty()) options.outDir = host::PathFromUtf8(out);
  // Tests whether the options were given, not what they hold, so a malformed --record-size without
  // --record is answered with this message.
  if (record.empty() && (recordSize || recordFps || recordLook)) {
    return usage("--record-size, --record-look and --record-fps go with --record FILE");
  }
  if (!record.empty()) {
    // The format comes from the file name and is settled first, because the checks on even sides,
    // size limit and frame rate below depend on it.
    const auto format = recording::FormatForFile(record);
    if (!format)
      return refuse("--record writes .mkv, .mp4, .gif or .apng files; " + QuotedName(record) + " is none of them");
    recording::RecordingRequest request{host::PathFromUtf8(record), *format, std::nullopt, recordFps,
                                        frontend::kCaptureProgramName};
    if (recordLook) {
      const auto look = frontend::LookNamed(*recordLook);
      if (!look)
        return usage("--record-look takes " + frontend::LookNamesInWords() + ", not " + QuotedName(*recordLook));
      request.look = *look;
    }
    if (recordSize) {
      request.size = ParseFrameSize(*recordSize);
      if (!request.size) return refuse("--record-size takes WxH from 16x16 to 8192x8192, for example 640x400");
      // Reached only with a size that parsed, so the dereferences hold. 641x400 is refused here
      // for .mp4 but goes on to the limit check for a format without this need.
      if (recording::NeedsEvenSize(*format) && (request.size->width % 2 != 0 || request.size->height % 2 != 0)) {
        return refuse("an .mp4 recording needs an even width and height, not " + ShownName(*recordSize));
      }
      if (const auto tooLarge = recording::SizeBeyondLimit(*format, *request.size)) return refuse(*tooLarge);
    }
    // Tighter than the 1 to 240 the option itself accepts: --record-fps 60 gets through app.parse
    // and is refused here when the file is a .gif.
    if (*format == recording::RecordingFormat::kGif && recordFps && *recordFps > recording::kGifMostFramesPerSecond) {
      return refuse("a .gif shows at most 50 frames a second (browsers slow down shorter delays)");
    }
    // Set only after all the recording checks have passed; an empty `record` means that nothing is
    // recorded.
    options.record = request;
  }
  exitStatus = 0;
  return options;
}

}  // namespace capture
