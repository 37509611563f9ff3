// Runs the capture tool as outside checks do: in a folder of its own, and reads what it leaves.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace testing_support {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct CaptureRun {
  int status = -1;
  std::string stdoutText;
  std::string stderrText;
};

// A copy of boh-intro-capture with no picture beside it, made once for the test program: the
// build folder holds the picture, and a test's own folder alone should decide what the show finds.
inline const std::filesystem::path& LoneCaptureProgram() {
  static const ScratchFolder folder("capture-program");
  static const std::filesystem::path program = [] {
    const std::filesystem::path copy = folder / "boh-intro-capture";
    std::filesystem::copy_file(INTRO_CAPTURE, copy);
    return copy;
  }();
  return program;
}

// Runs boh-intro-capture (a lone copy, or the program at `program`) with `arguments` in `folder`, which it also
// writes into; its standard output goes to `stdoutTo` (read back into stdoutText when it is the
// default).
inline CaptureRun RunCapture(const std::filesystem::path& folder, const std::string& arguments,
                             const std::string& stdoutTo = "captured-stdout",
                             const std::filesystem::path& program = LoneCaptureProgram()) {
  const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' " + arguments + " >'" +
                              stdoutTo + "' 2>captured-stderr";
  const int raw = std::system(command.c_str());
  CaptureRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.stdoutText = ReadFile(folder / "captured-stdout");
  run.stderrText = ReadFile(folder / "captured-stderr");
  return run;
}

// The temporary files (".boh-PID-N") that a run left in `folder`: none, whatever the run's end.
inline std::vector<std::string> LeftTemporaries(const std::filesystem::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".boh-", 0) == 0) left.push_back(name);
  }
  return left;
}

inline void InstallPicture(const std::filesystem::path& folder) {
  std::filesystem::copy_file(INTRO_PICTURE, folder / "boh_j.dat", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testing_support
