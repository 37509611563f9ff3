/*
 * Turns the state of a running show into files. A dump takes one moment of the machine: raw screen
 * bytes, colour levels, a PNG made from both, and the show's variables as JSON. The end files hold
 * the text screen, raw and as UTF-8, and the standard output. A dump stops at its first failed
 * write, while the end files collect their failures and go on.
 */
#include "frontends/capture/dump_files.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "frontends/capture/recording/output_file.h"
#include "frontends/shared/frame_colours.h"
#include "frontends/shared/indexed_png.h"
#include "frontends/shared/text_screen_text.h"

namespace capture {

namespace {

void WriteBytes(const std::filesystem::path& file, const void* data, std::size_t size) {
  WriteWholeFile(file, std::string_view(static_cast<const char*>(data), size));
}

template <std::size_t N>
nlohmann::json PointsAsJson(const std::array<intro::Star, N>& table) {
  nlohmann::json list = nlohmann::json::array();
  // Entry 0 is left out, so list position 0 holds table[1] and a table of N entries gives N - 1
  // objects.
  for (std::size_t n = 1; n < N; ++n) {
    list.push_back({{"x", table[n].x}, {"y", table[n].y}, {"colour", table[n].colour}});
  }
  return list;
}

}  // namespace

std::string DumpName(std::uint64_t wait, const char* extension) {
  char name[40];
  // Six digits is a minimum width: 446 gives "wait-000446", 1234567 keeps its seven digits. Even a
  // 20-digit wait with "json" needs 31 bytes with its terminator, so the buffer holds it.
  std::snprintf(name, sizeof name, "wait-%06llu.%s", static_cast<unsigned long long>(wait), extension);
  return name;
}

std::string ShowStateAsJson(const intro::ShowState& show, std::uint64_t wait, std::optional<std::int64_t> refresh) {
  nlohmann::json green = nlohmann::json::array();
  for (int i = intro::kFirstBandEntry; i <= intro::kLastBandEntry; ++i) green.push_back(show.GreenBand[i]);
  nlohmann::json state = {
      {"wait", wait},
      {"textLine", show.scroller.textLine},
      {"textPos", show.scroller.textPos},
      {"glyphIndex", show.scroller.glyphIndex},
      {"glyphColumn", show.scroller.glyphColumn},
      {"cycleCounter", show.cycleCounter},
      {"dotToggle", show.dotToggle},
      {"StarTable", PointsAsJson(show.StarTable)},
      {"DotTable", PointsAsJson(show.DotTable)},
      {"GreenBand", green},
  };
  // Without a refresh the key is absent, not null.
  if (refresh) state["refresh"] = *refresh;
  return state.dump(1) + "\n";
}

void WriteDump(const pc::Machine& machine, const intro::ShowState& state, std::uint64_t wait,
               const std::filesystem::path& dir) {
  const std::uint8_t* visible = machine.vga().Window().data();
  WriteBytes(dir / DumpName(wait, "fb"), visible, pc::kVisibleBytes);
  WriteBytes(dir / DumpName(wait, "dac"), machine.dac().Levels().data(), pc::kDacBytes);
  WriteWholeFile(dir / DumpName(wait, "png"),
                 frontend::EncodeIndexedPng(visible, frontend::PaletteAs8Bit(machine.dac())));
  // The wait returns inside the retrace it waited for, which ends the refresh now on the clock.
  const std::string json = ShowStateAsJson(state, wait, machine.clock().Refresh());
  WriteBytes(dir / DumpName(wait, "json"), json.data(), json.size());
}

std::vector<WriteFailure> WriteEndFiles(const pc::Machine& machine, const std::filesystem::path& dir) {
  const pc::TextScreen& text = machine.vga().Text();
  std::string cells;
  // Two bytes per cell, character first: an "A" with attribute 0x07 becomes 41 07.
  for (const pc::TextCell& cell : text) {
    cells.push_back(static_cast<char>(cell.character));
    cells.push_back(static_cast<char>(cell.attribute));
  }
  // The contents must stay in the order of kEndFileNames, since only the index ties them to a
  // name.
  const std::pair<const char*, std::string> files[] = {
      {kEndFileNames[0], cells},
      {kEndFileNames[1], frontend::TextScreenAsUtf8(text)},
      {kEndFileNames[2], machine.StandardOutputText()},
  };
  std::vector<WriteFailure> failures;
  for (const auto& [name, bytes] : files) {
    // The try sits inside the loop so that one failed file does not keep the later ones from being
    // written; exceptions of other types still leave the function.
    try {
      WriteWholeFile(dir / name, bytes);
    } catch (const WriteFailure& failure) {
      failures.push_back(failure);
    }
  }
  return failures;
}

}  // namespace capture
