// Every output of the capture tool is complete under its final name or not there at all: what
// is refused before the show, a full disk, a read-only folder, two runs on one name, and a stop
// signal in the middle of a recording.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "capture/run_capture.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::InstallPicture;
using testing_support::LeftTemporaries;
using testing_support::ReadFile;
using testing_support::RunCapture;
using testing_support::ScratchFolder;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whether this machine lets a test mount a small file system of its own (a user namespace).
bool OwnMountsWork() {
  static const bool work = std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") == 0;
  return work;
}

// Runs `script` with sh in `folder`, in a mount namespace of its own when mounts work.
int Shell(const fs::path& folder, const std::string& script) {
  const std::string inside = "cd '" + folder.string() + "' || exit 1; " + script;
  std::string quoted;
  for (const char c : inside) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  const std::string command =
      (OwnMountsWork() ? "unshare --user --map-root-user --mount sh -c '" : "sh -c '") + quoted + "'";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

const std::string kProgram = "'" INTRO_CAPTURE "'";

// A recording as a viewer gets it: the MD5 of every picture ffmpeg decodes from it ("" if it
// cannot be decoded).
std::string DecodedPictures(const fs::path& file) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(
      popen(("ffmpeg -v error -i '" + file.string() + "' -map 0:v -f md5 - 2>/dev/null").c_str(), "r"), &pclose);
  char line[128] = {};
  return std::fgets(line, sizeof line, pipe.get()) != nullptr ? line : "";
}

TEST(CaptureOutputs, WhatCannotBeWrittenAsAskedIsRefusedInOneLineBeforeTheShow) {
  const std::string longName(300, 'n');
  struct Case {
    std::string arguments;
    std::string says;
  };
  const Case cases[] = {
      {"--record o.mkv --record-size 8192x8192", "a .mkv recording holds at most 9216000 pixels a frame (3840x2400)"},
      {"--record o.mkv --record-size 8000x8192", "not 8000x8192"},
      {"--record o.mp4 --record-size 4096x2306", "a .mp4 recording holds at most 9437184 pixels a frame (4096x2304)"},
      {"--record o.gif --record-size 4097x4096", "(4096x4096)"},
      {"--record o.apng --record-size 2560x1600", "(1920x1200)"},
      {"--trace screen.txt", "--trace screen.txt is also the end file ./screen.txt"},
      {"--trace out/../screen.bin", "is also the end file"},
      {"--out out --trace out/stdout.txt", "is also the end file out/stdout.txt"},
      {"--dump 1 --trace wait-000001.fb", "--trace wait-000001.fb is also a file of --dump at wait 1"},
      {"--dump 440-450 --trace wait-000446.json", "at wait 446"},
      {"--trace x.mkv --record ./x.mkv", "--trace x.mkv and --record ./x.mkv are the same file"},
      {"--record ''", "--record takes a value, not an empty one"},
      {"--time ''", "--time takes a value"},
      {"--trace ''", "--trace takes a value"},
      {"--out ''", "--out takes a value"},
      {"--dump ''", "--dump takes a value"},
      {"--trace " + longName, "cannot write " + std::string(300, 'n').substr(0, 40)},
      {"--record " + longName + ".mkv", ".mkv: File name too long"},
      {"--out " + longName, ": File name too long"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder("refused");
    InstallPicture(folder.path());
    folder.Write("o.mkv.partial", std::vector<char>{'m', 'i', 'n', 'e'});  // another's file: left alone
    const auto run = RunCapture(folder.path(), "--esc 446 " + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_THAT(run.stderrText, HasSubstr(c.says)) << c.arguments;
    EXPECT_EQ(Lines(run.stderrText), 1) << c.arguments << ": " << run.stderrText;
    EXPECT_EQ(Listing(folder.path()),
              (std::vector<std::string>{"boh_j.dat", "captured-stderr", "captured-stdout", "o.mkv.partial"}))
        << c.arguments << ": nothing written, nothing removed";
    EXPECT_EQ(ReadFile(folder / "o.mkv.partial"), "mine");
  }
}

// What can be found out about a name before the show is said then, in one line that shows the
// name as it was typed (a newline as \n), and nothing is written, made or removed: no dump of
// wait 1, no folder, and the files a case starts with as they were.
TEST(CaptureOutputs, NamesThatCannotBeWrittenAreFoundOutBeforeTheShowInOneLine) {
  struct Case {
    const char* label;
    std::string setup;  // sh, in the folder
    std::string arguments;
    int status;
    std::string says;
    bool asAnotherUser = false;  // run as nobody, in a folder with the sticky bit (root only)
  };
  std::string deepFolder;  // 16 parts of 255 bytes: 4,095 bytes, one less than the system's limit
  for (int part = 0; part < 16; ++part) {
    if (part > 0) deepFolder += '/';
    deepFolder.append(255, 'd');
  }
  const std::string sticky = "cp '" INTRO_CAPTURE "' capture && echo mine >mine && chmod 1777 . && ";
  const Case cases[] = {
      {"another user's end file", sticky + "ln mine screen.txt", "--dump 1", 74,
       "cannot write ./screen.txt: another user's file in a sticky folder, which only its owner may replace", true},
      {"another user's recording", sticky + "ln mine o.mkv", "--dump 1 --out made --record o.mkv", 2,
       "cannot write o.mkv: another user's file in a sticky folder", true},
      {"an --out too long for the system", "true", "--dump 1 --out " + deepFolder, 2, ": File name too long"},
      {"an --out with a part too long below a folder not there", "true", "--dump 1 --out made/" + std::string(256, 'n'),
       2, "n: File name too long"},
      {"a newline in the trace's name", "true", "--dump 1 --out made --trace \"$(printf 'no\\nwhere/t.txt')\"", 74,
       "cannot write $'no\\nwhere/t.txt': No such file or directory"},
      {"a newline in a recording's name", "true", "--dump 1 --record \"$(printf 'a\\nb.txt')\"", 2,
       "$'a\\nb.txt' is none of them"},
      {"a link to no folder as the recording", "ln -s nowhere/o.mkv o.mkv", "--dump 1 --record o.mkv", 2,
       "cannot write o.mkv: No such file or directory"},
      {"a loop of links as the recording", "ln -s b.mkv a.mkv && ln -s a.mkv b.mkv", "--dump 1 --record a.mkv", 2,
       "cannot write a.mkv: Too many levels of symbolic links"},
      {"a loop of links as the trace", "ln -s u.txt t.txt && ln -s t.txt u.txt", "--dump 1 --trace t.txt", 2,
       "cannot write t.txt: Too many levels of symbolic links"},
      {"a loop of links as the output folder", "ln -s e out && ln -s out e", "--dump 1 --out out", 2,
       "cannot write out: Too many levels of symbolic links"},
      {"an .mp4 to a FIFO", "mkfifo o.mp4", "--dump 1 --record o.mp4", 2,
       "--record o.mp4: an .mp4 recording needs a regular file it can seek in, and this is a FIFO"},
  };
  for (const Case& c : cases) {
    if (c.asAnotherUser && ::geteuid() != 0) continue;  // only root can start the tool as another user
    ScratchFolder folder("found-before");
    InstallPicture(folder.path());
    ASSERT_EQ(std::system(("cd '" + folder.path().string() + "' && " + c.setup).c_str()), 0) << c.label;
    std::vector<std::string> before = Listing(folder.path());
    std::string command = "cd '" + folder.path().string() + "' && ";
    command += c.asAnotherUser ? "setpriv --reuid=65534 --regid=65534 --clear-groups ./capture" : kProgram;
    command += " --esc 446 " + c.arguments + " >captured-stdout 2>captured-stderr";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << c.label;
    const std::string said = ReadFile(folder / "captured-stderr");
    EXPECT_THAT(said, HasSubstr(c.says)) << c.label;
    EXPECT_EQ(Lines(said), 1) << c.label << ": " << said;
    before.insert(before.end(), {"captured-stderr", "captured-stdout"});
    std::sort(before.begin(), before.end());
    EXPECT_EQ(Listing(folder.path()), before) << c.label;
    if (c.asAnotherUser) {
      EXPECT_EQ(ReadFile(folder / "mine"), "mine\n") << c.label;
    }
  }
}

// A name that is a link to a file not there yet is followed as a shell's > follows it: the file
// is made where the link leads, and the link stays.
TEST(CaptureOutputs, ALinkToAFileNotThereYetIsWrittenThroughAndKept) {
  ScratchFolder folder("dangling"), reference("dangling-reference");
  InstallPicture(folder.path());
  InstallPicture(reference.path());
  fs::create_directory(folder / "made");
  fs::create_symlink("made/o.mkv", folder / "o.mkv");
  fs::create_symlink("made/t.txt", folder / "t.txt");
  const std::string show = "--time 10:00:00.00 --esc 446 --record o.mkv --trace t.txt";
  ASSERT_EQ(RunCapture(reference.path(), show).status, 0);
  const auto run = RunCapture(folder.path(), show);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(fs::is_symlink(folder / "o.mkv"));
  EXPECT_TRUE(fs::is_symlink(folder / "t.txt"));
  EXPECT_EQ(DecodedPictures(folder / "made" / "o.mkv"), DecodedPictures(reference / "o.mkv"));
  EXPECT_EQ(ReadFile(folder / "made" / "t.txt"), ReadFile(reference / "t.txt"));
  EXPECT_TRUE(LeftTemporaries(folder / "made").empty());
}

TEST(CaptureOutputs, NamesOnlyTheOldWayOfRecordingHeldAreFree) {
  struct Case {
    const char* label;
    std::string arguments;
    std::string recording;
  };
  const std::string longest = std::string(250, 'r') + ".mkv";  // 254 bytes: the file system's largest but one
  const Case cases[] = {
      {"the largest names", "--record " + longest, longest},
      {"a FIFO where the old stand-in went", "--record o.mkv", "o.mkv"},
      {"a trace named as the old stand-in", "--record o.mkv --trace o.mkv.partial", "o.mkv"},
  };
  ScratchFolder reference("reference");
  InstallPicture(reference.path());
  ASSERT_EQ(RunCapture(reference.path(), "--time 10:00:00.00 --esc 446 --record o.mkv").status, 0);
  for (const Case& c : cases) {
    ScratchFolder folder("free-names");
    InstallPicture(folder.path());
    // Nothing may open the FIFO: a run that did would wait for a reader for ever.
    if (c.arguments.find("--trace") == std::string::npos) {
      ASSERT_EQ(::mkfifo((folder / "o.mkv.partial").c_str(), 0600), 0);
    }
    const auto run = RunCapture(folder.path(), "--time 10:00:00.00 --esc 446 " + c.arguments);
    EXPECT_EQ(run.status, 0) << c.label << ": " << run.stderrText;
    EXPECT_EQ(DecodedPictures(folder / c.recording), DecodedPictures(reference / "o.mkv")) << c.label;
    EXPECT_TRUE(LeftTemporaries(folder.path()).empty()) << c.label;
  }
}

TEST(CaptureOutputs, TwoRunsRecordingToOneNameEachPutTheirOwnCompleteFileThere) {
  ScratchFolder folder("two-runs"), shortRun("short-run"), longRun("long-run");
  for (const ScratchFolder* f : {&folder, &shortRun, &longRun}) InstallPicture(f->path());
  const std::string show = "--time 10:00:00.00 --record o.mkv --out ";
  ASSERT_EQ(RunCapture(shortRun.path(), show + ". --esc 446").status, 0);
  ASSERT_EQ(RunCapture(longRun.path(), show + ". --esc 1500").status, 0);
  const int status = Shell(folder.path(), "(" + kProgram + " " + show + "a --esc 446; echo $? >a.status) & " +
                                              kProgram + " " + show + "b --esc 1500; echo $? >b.status; wait");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ReadFile(folder / "a.status"), "0\n");
  EXPECT_EQ(ReadFile(folder / "b.status"), "0\n");
  const std::string left = DecodedPictures(folder / "o.mkv");
  EXPECT_THAT(left, testing::StartsWith("MD5="));
  EXPECT_TRUE(left == DecodedPictures(shortRun / "o.mkv") || left == DecodedPictures(longRun / "o.mkv"))
      << "the last run to finish has its whole recording there";
  EXPECT_TRUE(LeftTemporaries(folder.path()).empty());
}

// Runs boh-intro-capture with `arguments` in `folder`, its standard error to captured-stderr,
// sends `signal` once the file `ready` is there (and `settle` microseconds more), and returns
// how it ended (waitpid's status).
int SignalledRun(const fs::path& folder, int signal, const std::vector<std::string>& arguments, const fs::path& ready,
                 useconds_t settle) {
  std::vector<char*> argv{const_cast<char*>(INTRO_CAPTURE)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    const int err = ::open("captured-stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, STDERR_FILENO);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    ::execv(INTRO_CAPTURE, argv.data());
    ::_exit(127);
  }
  for (int tries = 0; tries < 6000 && !fs::exists(folder / ready); ++tries) ::usleep(10000);
  ::usleep(settle);
  ::kill(child, signal);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  return raw;
}

TEST(CaptureOutputs, AStopSignalDuringARecordingRemovesWhatIsUnfinishedAndEndsTheRunByIt) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    ScratchFolder folder("signalled");
    InstallPicture(folder.path());
    // The dump of wait 5 is there once the show runs, and the recording with it.
    const int raw = SignalledRun(
        folder.path(), signal,
        {"--time", "10:00:00.00", "--until", "200000", "--record", "show.mkv", "--trace", "trace.txt", "--dump", "5"},
        "wait-000005.json", 200000);
    ASSERT_TRUE(WIFSIGNALED(raw)) << "signal " << signal << ", status " << raw;
    EXPECT_EQ(WTERMSIG(raw), signal);
    const std::string said = ReadFile(folder / "captured-stderr");
    EXPECT_THAT(said, testing::MatchesRegex(
                          "boh-intro-capture: stopped by SIG[A-Z]+ after wait [0-9]+; unfinished files removed\n"));
    EXPECT_EQ(Listing(folder.path()),
              (std::vector<std::string>{"boh_j.dat", "captured-stderr", "wait-000005.dac", "wait-000005.fb",
                                        "wait-000005.json", "wait-000005.png"}))
        << "the finished dump stays; the recording, the trace and the end files are not there";
  }
}

// The show ends as wait 446 returns, whose dump is the last file written before the recording's
// closing screen, seconds of encoding at this size: the signal comes while it is drawn.
TEST(CaptureOutputs, AStopSignalWhileTheClosingScreenIsRecordedGivesUpTheRecordingAndTheTrace) {
  struct Case {
    const char* recording;
    int signal;
  };
  for (const Case& c : {Case{"show.gif", SIGINT}, Case{"show.mkv", SIGTERM}, Case{"show.mp4", SIGHUP}}) {
    ScratchFolder folder("signalled-closing");
    InstallPicture(folder.path());
    const int raw = SignalledRun(folder.path(), c.signal,
                                 {"--time", "12:00:00.00", "--esc", "446", "--record", c.recording, "--record-size",
                                  "1280x960", "--trace", "trace.txt", "--dump", "446"},
                                 "wait-000446.json", 0);
    ASSERT_TRUE(WIFSIGNALED(raw)) << c.recording << ", status " << raw;
    EXPECT_EQ(WTERMSIG(raw), c.signal) << c.recording;
    EXPECT_THAT(
        ReadFile(folder / "captured-stderr"),
        testing::MatchesRegex("boh-intro-capture: stopped by SIG[A-Z]+ after wait 446; unfinished files removed\n"))
        << c.recording;
    EXPECT_EQ(Listing(folder.path()),
              (std::vector<std::string>{"boh_j.dat", "captured-stderr", "wait-000446.dac", "wait-000446.fb",
                                        "wait-000446.json", "wait-000446.png"}))
        << c.recording << ": as said, the recording and the trace are not there, nor the end files";
  }
}

TEST(CaptureOutputs, AFullDiskLeavesOnlyCompleteFiles) {
  ScratchFolder folder("full-disk"), reference("full-disk-reference");
  InstallPicture(folder.path());
  InstallPicture(reference.path());
  const std::string show = kProgram + " --time 10:00:00.00 --dump 1-2000 --trace trace.txt --out d ";
  if (!OwnMountsWork()) {
    // A size limit instead of a full file system: only the trace outgrows it.
    ASSERT_EQ(
        Shell(folder.path(), "(trap '' XFSZ; ulimit -f 1024; " + show + "--esc 60 2>captured-stderr); echo $? >status"),
        0);
    EXPECT_EQ(ReadFile(folder / "status"), "74\n");
    EXPECT_FALSE(fs::exists(folder / "trace.txt"));
    EXPECT_TRUE(LeftTemporaries(folder.path()).empty());
    return;
  }
  ASSERT_EQ(Shell(folder.path(),
                  "mkdir small seen && mount -t tmpfs -o size=2m none small && cp boh_j.dat small/ && "
                  "(cd small && " +
                      show +
                      "--esc 2000 >/dev/null 2>../captured-stderr; echo $? >../status); "
                      "cp -a small/. seen/"),
            0);
  EXPECT_EQ(ReadFile(folder / "status"), "74\n");
  const std::string said = ReadFile(folder / "captured-stderr");
  // The file that met the full disk first, and perhaps the trace as it is closed.
  EXPECT_THAT(said, testing::MatchesRegex("(boh-intro-capture: cannot write [^\n]+: No space left on device\n){1,2}"));
  // What a run that does not meet a full disk writes, up to beyond the wait where this one stopped.
  ASSERT_EQ(
      RunCapture(reference.path(), "--time 10:00:00.00 --dump 1-2000 --trace trace.txt --out d --until 200").status,
      124);
  const fs::path seen = folder / "seen";
  EXPECT_TRUE(LeftTemporaries(seen).empty());
  EXPECT_TRUE(LeftTemporaries(seen / "d").empty());
  int dumps = 0;
  for (const std::string& name : Listing(seen / "d")) {
    if (name.rfind("wait-", 0) == 0) ++dumps;
    EXPECT_EQ(ReadFile(seen / "d" / name), ReadFile(reference / "d" / name)) << name;
  }
  EXPECT_GT(dumps, 20) << "the disk held a few dumps before it was full";
  // The trace, if it could be finished, holds the run up to the wait where it stopped.
  if (fs::exists(seen / "trace.txt")) {
    const std::string trace = ReadFile(seen / "trace.txt");
    EXPECT_EQ(ReadFile(reference / "trace.txt").substr(0, trace.size()), trace);
    EXPECT_THAT(trace, testing::EndsWith("\n"));
  }
}

TEST(CaptureOutputs, AReadOnlyOutputFolderIsFoundBeforeTheShowAndBeforeTheRecording) {
  ScratchFolder folder("read-only");
  InstallPicture(folder.path());
  const std::string makeReadOnly =
      OwnMountsWork() ? "mkdir ro && mount -t tmpfs -o ro none ro" : "mkdir ro && chmod 555 ro";
  if (!OwnMountsWork() && ::geteuid() == 0) GTEST_SKIP() << "no read-only folder for root without a mount of its own";
  ASSERT_EQ(Shell(folder.path(),
                  makeReadOnly + " && (" + kProgram +
                      " --esc 446 --record rec.mkv --trace t.txt --out ro 2>captured-stderr; echo $? >status)"),
            0);
  EXPECT_EQ(ReadFile(folder / "status"), "74\n");
  EXPECT_THAT(ReadFile(folder / "captured-stderr"), testing::MatchesRegex("boh-intro-capture: cannot write ro: .*\n"));
  EXPECT_FALSE(fs::exists(folder / "rec.mkv"));
  EXPECT_FALSE(fs::exists(folder / "t.txt"));
  EXPECT_TRUE(LeftTemporaries(folder.path()).empty());
}

// On a terminal (script(1) gives the run one) the progress line is ended before the tool's own.
TEST(CaptureOutputs, TheStopLineStartsOnALineOfItsOwnAfterTheProgressLine) {
  ScratchFolder folder("progress");
  InstallPicture(folder.path());
  ASSERT_EQ(Shell(folder.path(), "script -qec \"" + kProgram +
                                     " --time 10:00:00.00 --until 6000 --record p.mkv\" /dev/null"
                                     " >terminal.txt"),
            124);
  const std::string terminal = ReadFile(folder / "terminal.txt");
  const auto stop = terminal.find("boh-intro-capture: the show still ran after wait 6000; stopped it");
  ASSERT_NE(stop, std::string::npos) << terminal;
  // A host fast enough to record this in under a second shows no progress, and nothing to end.
  if (terminal.find("recorded ") < stop) {
    EXPECT_EQ(terminal.substr(stop - 2, 2), "\r\n") << terminal.substr(0, stop);
  }
  EXPECT_TRUE(fs::exists(folder / "p.mkv"));
}

TEST(CaptureOutputs, HelpAndVersionIntoAFullStandardOutputAreAFailedWrite) {
  for (const char* option : {"--help", "--version"}) {
    ScratchFolder folder("info-full");
    const auto run = RunCapture(folder.path(), option, "/dev/full");
    EXPECT_EQ(run.status, 74) << option;
    EXPECT_EQ(run.stderrText, "boh-intro-capture: cannot write standard output: No space left on device\n") << option;
  }
}

}  // namespace
