/*
 * Reads the font whole or not at all, with a reason in `why` for each failure. ReadFoundVgaFont
 * turns a search result into a folder's files and hands them to ReadVgaFont, whose message names
 * only the file.
 */
#include "frontends/shared/vga_font_file.h"

#include <memory>

#include "host/disk_files.h"

namespace frontend {

std::optional<std::vector<std::uint8_t>> ReadVgaFont(const pc::HostFiles& files, std::string& why) {
  why.clear();
  std::unique_ptr<pc::HostFile> file;
  if (files.Refusal(kVgaFontFile) != 0 || files.Open(kVgaFontFile, file) != 0) {
    why = std::string("cannot open ") + kVgaFontFile + " (not a readable regular file)";
    return std::nullopt;
  }
  std::int64_t size = 0;
  std::vector<std::uint8_t> bytes(kFontBytes);
  std::uint32_t got = 0;
  // A known but wrong size gets its own message; a failed size query, a failed read or a short
  // read shares the next one.
  if (file->Size(size) == 0 && !IsVgaFontSize(size)) {
    why = std::string(kVgaFontFile) + " holds " + std::to_string(size) + " bytes, not a VGA font's " +
          std::to_string(kFontBytes);
  } else if (!IsVgaFontSize(size) || file->Read(0, bytes.data(), kFontBytes, got) != 0 || got != kFontBytes) {
    why = std::string("cannot read ") + kVgaFontFile;
  }
  file->Close();
  // Failures above set `why` rather than return, so the file is closed first; an empty `why` means
  // success, hence the clear at the start.
  if (!why.empty()) return std::nullopt;
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFoundVgaFont(const host::DataFileSearch& search, std::string& why) {
  if (!search.found) {
    why = host::DataFileMissingLine(search);
    return std::nullopt;
  }
  auto font = ReadVgaFont(host::DiskFiles(*search.found), why);
  if (!font) why += " (in " + search.found->string() + ")";
  return font;
}

}  // namespace frontend
