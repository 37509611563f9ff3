#include "frontends/capture/dump_files.h"

#include <png.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "frontends/capture/output_file.h"
#include "frontends/common/frame_colours.h"
#include "frontends/common/text_screen_text.h"

namespace capture {

namespace {

void WriteBytes(const std::filesystem::path& file, const void* data, std::size_t size) {
  WriteWholeFile(file, std::string_view(static_cast<const char*>(data), size));
}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

std::string DumpName(std::uint64_t wait, const char* extension) {
  char name[40];
  std::snprintf(name, sizeof name, "wait-%06llu.%s", static_cast<unsigned long long>(wait), extension);
  return name;
}

template <std::size_t N>
nlohmann::json PointsAsJson(const std::array<intro::Star, N>& table) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t n = 1; n < N; ++n) {
    list.push_back({{"x", table[n].x}, {"y", table[n].y}, {"colour", table[n].colour}});
  }
  return list;
}

}  // namespace

std::string ShowStateAsJson(const intro::ShowState& show, std::uint64_t wait) {
  nlohmann::json green = nlohmann::json::array();
  for (int i = intro::kFirstBandEntry; i <= intro::kLastBandEntry; ++i) green.push_back(show.GreenBand[i]);
  const nlohmann::json state = {
      {"wait", wait},
      {"textLine", show.Scroller.textLine},
      {"textPos", show.Scroller.textPos},
      {"glyphIndex", show.Scroller.glyphIndex},
      {"glyphColumn", show.Scroller.glyphColumn},
      {"cycleCounter", show.cycleCounter},
      {"dotToggle", show.dotToggle},
      {"StarTable", PointsAsJson(show.StarTable)},
      {"DotTable", PointsAsJson(show.DotTable)},
      {"GreenBand", green},
  };
  return state.dump(1) + "\n";
}

// Encoded in memory, so the file itself is written and checked as every other one is.
std::string EncodeIndexedPng(const std::uint8_t* pixels, const pc::Dac& dac) {
  std::string encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a PNG");
  }
  png_set_write_fn(png, &encoded, &AppendToString, nullptr);
  png_set_IHDR(png, info, pc::kScreenWidth, pc::kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const frontend::Palette8 palette8 = frontend::PaletteAs8Bit(dac);
  png_color palette[pc::kDacEntries];
  for (int i = 0; i < pc::kDacEntries; ++i) palette[i] = {palette8[i].r, palette8[i].g, palette8[i].b};
  png_set_PLTE(png, info, palette, pc::kDacEntries);
  png_write_info(png, info);
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    png_write_row(png, const_cast<png_bytep>(pixels + y * pc::kScreenWidth));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return encoded;
}

void WriteIndexedPng(const std::filesystem::path& file, const std::uint8_t* pixels, const pc::Dac& dac) {
  WriteWholeFile(file, EncodeIndexedPng(pixels, dac));
}

void WriteDump(const pc::Machine& machine, const intro::ShowState& state, std::uint64_t wait,
               const std::filesystem::path& dir) {
  const std::uint8_t* visible = machine.vga().Window().data();
  WriteBytes(dir / DumpName(wait, "fb"), visible, pc::kVisibleBytes);
  WriteBytes(dir / DumpName(wait, "dac"), machine.dac().Levels().data(), pc::kDacBytes);
  WriteIndexedPng(dir / DumpName(wait, "png"), visible, machine.dac());
  const std::string json = ShowStateAsJson(state, wait);
  WriteBytes(dir / DumpName(wait, "json"), json.data(), json.size());
}

std::vector<WriteFailure> WriteEndFiles(const pc::Machine& machine, const std::filesystem::path& dir) {
  const pc::TextScreen& text = machine.vga().Text();
  std::string cells;
  for (const pc::TextCell& cell : text) {
    cells.push_back(static_cast<char>(cell.character));
    cells.push_back(static_cast<char>(cell.attribute));
  }
  const std::pair<const char*, std::string> files[] = {
      {"screen.bin", cells},
      {"screen.txt", frontend::TextScreenAsUtf8(text)},
      {"stdout.txt", machine.StandardOutputText()},
  };
  std::vector<WriteFailure> failures;
  for (const auto& [name, bytes] : files) {
    try {
      WriteWholeFile(dir / name, bytes);
    } catch (const WriteFailure& failure) {
      failures.push_back(failure);
    }
  }
  return failures;
}

}  // namespace capture
