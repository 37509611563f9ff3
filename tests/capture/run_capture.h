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

// Runs boh-intro-capture (or a copy of it at `program`) with `arguments` in `folder`, which it also
// writes into.
inline CaptureRun RunCapture(const std::filesystem::path& folder, const std::string& arguments,
                             const std::filesystem::path& program = INTRO_CAPTURE) {
  const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' " + arguments +
                              " >captured-stdout 2>captured-stderr";
  const int raw = std::system(command.c_str());
  CaptureRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.stdoutText = ReadFile(folder / "captured-stdout");
  run.stderrText = ReadFile(folder / "captured-stderr");
  return run;
}

inline void InstallPicture(const std::filesystem::path& folder) {
  std::filesystem::copy_file(INTRO_PICTURE, folder / "boh_j.dat", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testing_support
