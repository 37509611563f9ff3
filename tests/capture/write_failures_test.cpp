// The capture tool's writes, each made to fail: on a full disk (a name linked to /dev/full),
// into a folder that is not there, to a full or a closed standard output.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/run_capture.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::InstallPicture;
using testing_support::ReadFile;
using testing_support::RunCapture;
using testing_support::ScratchFolder;

constexpr int kWriteFailedStatus = 74;

TEST(CaptureWriteFailures, AFileThatCannotBeWrittenIsNamedAndTheStatusIs74) {
  struct Case {
    const char* file;  // linked to /dev/full before the run, unless it names a missing folder
    const char* arguments;
    bool picture;            // without one the show ends with runtime error 2 and some output
    bool showStarts = true;  // a trace that cannot be opened stops the tool before the show
  };
  const Case cases[] = {
      {"trace.txt", "--esc 446 --trace trace.txt", true},
      {"nowhere/trace.txt", "--esc 446 --trace nowhere/trace.txt", true, false},
      {"wait-000446.fb", "--esc 446 --dump 446", true},
      {"wait-000446.dac", "--esc 446 --dump 446", true},
      {"wait-000446.png", "--esc 446 --dump 446", true},
      {"wait-000446.json", "--esc 446 --dump 446", true},
      {"wait-000010.dac", "--until 20 --dump 5-15", true},
      {"screen.bin", "--esc 446", true},
      {"screen.txt", "--esc 446", true},
      {"stdout.txt", "", false},
      {"trace.txt", "--trace trace.txt", false},
  };
  for (const Case& c : cases) {
    ScratchFolder folder("write-failure");
    if (c.picture) InstallPicture(folder.path());
    const std::string file = c.file;
    if (file.find('/') == std::string::npos) fs::create_symlink("/dev/full", folder / file);
    const auto run = RunCapture(folder.path(), c.arguments);
    EXPECT_EQ(run.status, kWriteFailedStatus) << c.file << ": " << run.stderrText;
    EXPECT_THAT(run.stderrText, HasSubstr("cannot write ")) << c.file;
    EXPECT_THAT(run.stderrText, HasSubstr(file + ": ")) << c.file;
    // One line for the failure; without a picture one more names the folders looked in.
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), c.picture ? 1 : 2) << run.stderrText;
    // The end files that can be written still are.
    for (const char* end : {"screen.bin", "screen.txt", "stdout.txt"}) {
      if (file != end) {
        EXPECT_EQ(fs::is_regular_file(folder / end), c.showStarts) << end << " beside " << c.file;
      }
    }
  }
}

TEST(CaptureWriteFailures, AnOutputFolderThatCannotBeMadeIsAWriteFailure) {
  ScratchFolder folder("no-out");
  folder.Write("plain.dat", std::vector<char>{'x'});
  const auto run = RunCapture(folder.path(), "--esc 446 --out plain.dat/out");
  EXPECT_EQ(run.status, kWriteFailedStatus);
  EXPECT_THAT(run.stderrText, HasSubstr("plain.dat/out"));
}

TEST(CaptureWriteFailures, AFullStandardOutputIsNamed) {
  ScratchFolder folder("stdout-full");
  const auto run = RunCapture(folder.path(), "", "/dev/full");
  EXPECT_EQ(run.status, kWriteFailedStatus);
  EXPECT_THAT(run.stderrText, HasSubstr("cannot write standard output"));
  EXPECT_THAT(ReadFile(folder / "stdout.txt"), HasSubstr("Runtime error 002")) << "the end files are written";
}

// Status of boh-intro-capture run in `folder` with `arguments`, its standard output a pipe whose
// reader is gone before it starts, as after `| head -c0`. SIGPIPE is at its default, as in a shell.
int RunIntoAClosedPipe(const fs::path& folder, const char* arguments) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  ::close(ends[0]);
  const std::string command =
      "cd '" + folder.string() + "' && exec '" + testing_support::LoneCaptureProgram().string() + "' " + arguments;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/bin/sh", &actions, &attributes, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[1]);
  if (spawned != 0) return -1;
  int raw = 0;
  ::waitpid(child, &raw, 0);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(CaptureWriteFailures, AClosedStandardOutputLeavesTheShowsStatusAndItsFiles) {
  struct Case {
    const char* arguments;
    bool picture;
    int status;
    const char* output;
  };
  const Case cases[] = {
      {"--out out", false, 2, "Runtime error 002"},
      {"--out out --key 500:break --esc 600", true, 255, "^C\r\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder("closed-stdout");
    if (c.picture) InstallPicture(folder.path());
    EXPECT_EQ(RunIntoAClosedPipe(folder.path(), c.arguments), c.status) << c.arguments;
    EXPECT_THAT(ReadFile(folder / "out/stdout.txt"), HasSubstr(c.output)) << c.arguments;
    EXPECT_EQ(ReadFile(folder / "out/screen.bin").size(), 4000u) << c.arguments;
  }
}

}  // namespace
