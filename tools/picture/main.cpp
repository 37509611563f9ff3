// picture build ART_DIR OUT_FILE   builds the show's picture file from the art sources
// picture check FILE               lists what keeps the show from using FILE (alias: --check)
// picture ppm FILE OUT.ppm         decodes FILE as the show would, for viewing
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "art.h"
#include "checker.h"
#include "frontends/shared/rgb.h"
#include "painter.h"
#include "pcx.h"

namespace {

// Kept apart from 1, which the commands return when the work itself fails.
constexpr int kBadUsage = 2;

int Usage() {
  std::cerr << "usage: picture build ART_DIR OUT_FILE | picture check FILE\n";
  return kBadUsage;
}

// An empty result means the file could not be read, whereas a readable file of no bytes gives an
// empty vector, which Check still passes on to the checker.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration. Stream buffer
  // iterators take the bytes raw, without skipping whitespace.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // If the open failed, the stream is already in a failed state and this writes nothing, so the
  // single test below covers the open too.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Build(const std::string& artDir, const std::string& outFile) {
  try {
    const auto bytes = picture::BuildPicture(picture::LoadArt(artDir));
    // A picture the show cannot use is never written.
    const auto problems = picture::CheckPicture(bytes);
    // The output is opened only after the list proves empty, so an earlier file at that path keeps
    // its contents when the check finds problems.
    for (const auto& line : problems) std::cerr << "picture: " << line << '\n';
    if (!problems.empty()) return 1;
    if (!WriteBytes(outFile, bytes)) {
      std::cerr << "picture: cannot write " << outFile << '\n';
      return 1;
    }
    return 0;
  } catch (const picture::ArtError& error) {
    std::cerr << "picture: " << error.what() << '\n';
    return 1;
  }
}

// The findings are this command's result, so they go to standard output, unlike in Build. The exit
// code is 0 only for an empty list, which prints ok.
int Check(const std::string& file) {
  const auto bytes = ReadBytes(file);
  if (!bytes) {
    std::cout << "cannot read " << file << '\n';
    return 1;
  }
  const auto problems = picture::CheckPicture(*bytes);
  for (const auto& line : problems) std::cout << line << '\n';
  if (problems.empty()) std::cout << "ok\n";
  return problems.empty() ? 0 : 1;
}

int Ppm(const std::string& file, const std::string& outFile) {
  const auto bytes = ReadBytes(file);
  // ReadPalette counts back 768 bytes from the end, so shorter files must stop here. CheckPicture
  // is not run, which lets a picture with problems still be viewed.
  if (!bytes || bytes->size() < picture::kMinFileSize) {
    std::cerr << "picture: cannot read a picture from " << file << '\n';
    return 1;
  }
  const auto image = picture::DecodeRows(*bytes).image;
  const auto palette = picture::ReadPalette(*bytes);
  // Binary PPM: a text header, then three raw bytes a pixel, row by row. For 320x200 that is 15
  // header bytes plus 192000.
  std::string header = "P6\n" + std::to_string(pc::kScreenWidth) + " " + std::to_string(pc::kScreenHeight) + "\n255\n";
  std::vector<std::uint8_t> out(header.begin(), header.end());
  for (const std::uint8_t index : image.pixels) {
    // An 8-bit index cannot leave the 256-entry palette, so no range check is needed.
    const picture::DacLevels levels = palette[index];
    const frontend::Rgb c = frontend::RgbOfLevels(levels.r, levels.g, levels.b);
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  if (!WriteBytes(outFile, out)) {
    std::cerr << "picture: cannot write " << outFile << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The count is tested before args[0] is read, so an empty command line falls through to Usage,
  // as does a known command with the wrong number of arguments.
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() == 2 && (args[0] == "check" || args[0] == "--check")) return Check(args[1]);
  if (args.size() == 3 && args[0] == "ppm") return Ppm(args[1], args[2]);
  return Usage();
}
