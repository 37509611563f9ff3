// The capture tool end to end, called as outside checks call it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "capture/run_capture.h"

namespace {

using testing_support::InstallPicture;
using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::RunCapture;
using testing_support::ScratchFolder;

constexpr int kOpeningWaits = 445;

// Dump names carry the wait padded to six digits, so wait 446 is read from wait-000446.json. Text
// that is not JSON makes parse throw, which fails the test that asked.
nlohmann::json State(const ScratchFolder& folder, int wait) {
  char name[32];
  std::snprintf(name, sizeof name, "wait-%06d.json", wait);
  return nlohmann::json::parse(ReadFile(folder / name));
}

std::string Dac(const ScratchFolder& folder, int wait) {
  char name[32];
  std::snprintf(name, sizeof name, "wait-%06d.dac", wait);
  return ReadFile(folder / name);
}

std::string Frame(const ScratchFolder& folder, int wait) {
  char name[32];
  std::snprintf(name, sizeof name, "wait-%06d.fb", wait);
  return ReadFile(folder / name);
}

// A palette dump holds three bytes an entry, in the order red, green, blue: the green of entry 253
// is byte 253 * 3 + 1 = 760. An entry past the end throws instead of reading beyond the string.
int Level(const std::string& dac, int entry, int component) {
  return static_cast<unsigned char>(dac.at(entry * 3 + component));
}

TEST(CaptureTool, EscAtTheFirstLoopWaitPlaysTheWholeShowAndEndsOnTheClosingScreen) {
  ScratchFolder folder("esc446");
  InstallPicture(folder.path());
  // The keys at waits 100, 200 and 300 fall in the opening and must change nothing. Were the early
  // Esc obeyed, the trace would hold fewer than the 446 waits counted below.
  const auto run =
      RunCapture(folder.path(),
                 "--time 10:00:00.00 --esc 446 --trace trace.txt --key 100:tap:esc --key 200:tap:a --key 300:tap:up");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stdoutText, "");
  EXPECT_EQ(ReadFile(folder / "stdout.txt"), "");

  const auto trace = ReadLines(folder / "trace.txt");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "int10 0013");
  int waits = 0;
  std::string previous;
  for (const std::string& line : trace) {
    if (line.rfind("wait ", 0) == 0) {
      ++waits;
      EXPECT_EQ(line, "wait " + std::to_string(waits));
      // Every opening step and every frame gets a retrace of its own: each wait had to wait.
      EXPECT_EQ(previous, "in 3DA 08") << line;
    }
    // Of two status reads in a row, the earlier must have found the bit clear. A read that finds
    // it set ends the polling, so another read straight after it would be one too many.
    if (line.rfind("in 3DA", 0) == 0 && previous.rfind("in 3DA", 0) == 0) {
      EXPECT_EQ(previous, "in 3DA 00") << "the bit is polled until it is set, then the wait returns";
    }
    previous = line;
  }
  EXPECT_EQ(waits, 446);
  EXPECT_EQ(trace.back(), "int10 0003");

  // The closing screen: rows 1-17 and 24-25 blank, the headline in row 18, the block in 19-23.
  const std::string screen = ReadFile(folder / "screen.bin");
  // The text screen is 80 columns by 25 rows with two bytes a cell, the character and then its
  // attribute: 80 * 25 * 2 = 4000.
  ASSERT_EQ(screen.size(), 4000u);
  // Columns and rows count from 1 here. Column 8 of row 18 starts at byte (17 * 80 + 7) * 2 =
  // 2734.
  const auto cell = [&](int column, int row) { return screen.substr(((row - 1) * 80 + column - 1) * 2, 2); };
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::string c = cell(column, row);
      const bool headline = row == 18 && column <= 36;
      const bool block = row >= 19 && row <= 23 && column <= 54;
      // Attribute 31 is 0x1F, bright white on blue, and 8 is dark grey on black. The headline's
      // cells have the same attribute as the blank ones, so only their characters are left out of
      // the check for spaces.
      EXPECT_EQ(static_cast<int>(c[1]), block ? 31 : 8) << "row " << row << " column " << column;
      if (!headline && !block) {
        EXPECT_EQ(c[0], ' ') << "row " << row << " column " << column;
      }
    }
  }
  std::string remark;
  for (int column = 8; column <= 29; ++column) remark += cell(column, 18)[0];
  EXPECT_EQ(remark, "Hmm.. We need swapper!");
  const auto text = ReadLines(folder / "screen.txt");
  ASSERT_EQ(text.size(), 25u);
  EXPECT_THAT(text[18], testing::HasSubstr("█"));
}

// A tree laid out as an installation, with a copy of the program in bin/, run from run/.
class InstalledLayout {
 public:
  InstalledLayout() {
    for (const char* folder : {"run", "bin", "share/boh-intro"}) std::filesystem::create_directories(root_ / folder);
    std::filesystem::copy_file(INTRO_CAPTURE, Program());
  }
  // The path is made absolute and free of links so that it can be compared as text with the
  // folders the tool names in its message. The folder must exist already, or canonical throws.
  std::filesystem::path Folder(const std::string& name) const { return std::filesystem::canonical(root_ / name); }
  std::filesystem::path Program() const { return root_ / "bin" / "boh-intro-capture"; }

 private:
  ScratchFolder root_{"layout"};
};

TEST(CaptureTool, LooksForThePictureInTheCurrentFolderThenBesideTheProgramThenInTheDataFolder) {
  struct Case {
    const char* what;
    const char* picture;  // the folder that must be used
    const char* decoy;    // a later folder, with an empty file that would stop the show
  };
  // Each decoy lies in the folder searched next after the right one. A tool that looked in the
  // wrong order would meet the empty file first and fail. The data folder comes last, so its case
  // has no decoy.
  const Case cases[] = {
      {"in the current folder", "run", "bin"},
      {"beside the program", "bin", "share/boh-intro"},
      {"in the data folder", "share/boh-intro", nullptr},
  };
  for (const Case& c : cases) {
    InstalledLayout layout;
    InstallPicture(layout.Folder(c.picture));
    // The unnamed stream creates the empty file and closes it at the end of this statement, before
    // the tool runs.
    if (c.decoy != nullptr) std::ofstream(layout.Folder(c.decoy) / "boh_j.dat");
    const auto run = RunCapture(layout.Folder("run"), "--esc 446 --out out", "captured-stdout", layout.Program());
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.stdoutText << run.stderrText;
    EXPECT_EQ(run.stderrText, "") << c.what;
    EXPECT_TRUE(std::filesystem::exists(layout.Folder("run") / "out" / "screen.bin")) << c.what;
  }
}

TEST(CaptureTool, WithoutThePictureStopsWithRuntimeErrorTwoOnABlankedDisplayAndSaysWhereItLooked) {
  InstalledLayout layout;
  const auto folder = layout.Folder("run");
  const auto run = RunCapture(folder, "--trace trace.txt", "captured-stdout", layout.Program());
  // A bad command line ends with status 2 as well, so the runtime error's text below is what tells
  // the two apart.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.stdoutText, "Runtime error 002 at 0211:00A4.\r\n") << "the first ShowPcx's open";
  EXPECT_EQ(ReadFile(folder / "stdout.txt"), run.stdoutText);
  const auto trace = ReadLines(folder / "trace.txt");
  EXPECT_THAT(trace, testing::ElementsAre("int10 0013", "int10 1201")) << "refresh off, and nothing after";

  EXPECT_THAT(run.stderrText, testing::StartsWith("boh-intro-capture: boh_j.dat is in none of the folders looked in: " +
                                                  folder.string() + ", " + layout.Folder("bin").string() + ", " +
                                                  layout.Folder("share/boh-intro").string()));
  EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
}

// Started with standard streams closed, the tool opens them on the null device first: the trace
// file would otherwise take standard output's number and the show's output would land in it.
TEST(CaptureTool, StandardStreamsClosedAtStartTakeNothingOfTheFilesItWrites) {
  // The redirections go at the end of the command, so the shell closes the streams just for the
  // tool. The show's output can still be checked, since the tool also keeps it in stdout.txt.
  for (const std::string closed : {">&-", "<&- >&- 2>&-"}) {
    SCOPED_TRACE(closed);
    ScratchFolder folder("capture-closed-streams");
    const std::string command = "cd '" + folder.path().string() + "' && '" +
                                testing_support::LoneCaptureProgram().string() + "' --trace trace.txt " + closed;
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << "runtime error 2: no picture";
    EXPECT_THAT(ReadLines(folder / "trace.txt"), testing::ElementsAre("int10 0013", "int10 1201"));
    EXPECT_EQ(ReadFile(folder / "stdout.txt"), "Runtime error 002 at 0211:00A4.\r\n");
  }
}

TEST(CaptureTool, AReadOnlyPicturePlays) {
  ScratchFolder folder("readonly");
  InstallPicture(folder.path());
  // With no write permission on the file, an open for both reading and writing would fail for an
  // ordinary user.
  std::filesystem::permissions(folder / "boh_j.dat",
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const auto run = RunCapture(folder.path(), "--esc 446 --out .");
  EXPECT_EQ(run.status, 0) << run.stdoutText << run.stderrText;
  EXPECT_EQ(run.stdoutText, "");
}

TEST(CaptureTool, StopsAShowThatRunsPastUntil) {
  ScratchFolder folder("until");
  InstallPicture(folder.path());
  // No Esc is given, so the limit is what ends this show. The end files are still written after
  // such a stop.
  const auto run = RunCapture(folder.path(), "--until 10");
  EXPECT_EQ(run.status, 124);
  EXPECT_THAT(run.stderrText, testing::HasSubstr("wait 10"));
  EXPECT_TRUE(std::filesystem::exists(folder / "screen.bin"));
}

TEST(CaptureTool, CtrlBreakPrintsCaretCAndEndsWith255) {
  ScratchFolder folder("break");
  InstallPicture(folder.path());
  // The Esc at wait 600 ends the show with status 0 if the break at 500 does not, so a lost break
  // fails the test instead of hanging it.
  const auto run = RunCapture(folder.path(), "--key 500:break --esc 600");
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.stdoutText, "^C\r\n");
}

TEST(CaptureTool, ABadCommandLineGetsAUsageLineAndStatusTwo) {
  ScratchFolder folder("usage");
  const auto run = RunCapture(folder.path(), "--esc 446 --frobnicate");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.stderrText, testing::HasSubstr("usage: boh-intro-capture"));
}

TEST(CaptureTool, HelpAndVersionPrintToStandardOutputAndExitZero) {
  ScratchFolder folder("info");
  // No picture is installed here, and --version still wins over the show option before it.
  const auto version = RunCapture(folder.path(), "--esc 446 --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.stdoutText, "boh-intro-capture " INTRO_VERSION "\n");
  EXPECT_EQ(version.stderrText, "");

  const auto help = RunCapture(folder.path(), "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.stderrText, "");
  EXPECT_THAT(help.stdoutText, testing::StartsWith("Plays the intro"));
  for (const char* option :
       {"--time", "--key", "--esc", "--until", "--dump", "--trace", "--out", "--help", "--version"}) {
    EXPECT_THAT(help.stdoutText, testing::HasSubstr(option));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "screen.bin")) << "no show was played";
}

// One long run, looked at through its dumps.
class CaptureDumps : public testing::Test {
 protected:
  // Runs once for all the tests of this fixture, because a show of 7546 waits is long. They only
  // read the folder, so their order does not matter. Waits 288-414 cover both fades, and 447,
  // already inside 446-456, shows that a repeated wait is accepted.
  static void SetUpTestSuite() {
    folder_ = new ScratchFolder("dumps");
    InstallPicture(folder_->path());
    const auto run =
        RunCapture(folder_->path(), "--time 21:15:30.25 --esc 7546 --dump 1,288-414,446-456,1084,7544-7545,447");
    ASSERT_EQ(run.status, 0) << run.stderrText;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static ScratchFolder* folder_;
};
ScratchFolder* CaptureDumps::folder_ = nullptr;

TEST_F(CaptureDumps, FilesHaveTheirSizesAndThePngIsAPng) {
  // One byte a pixel gives 320 * 200 = 64000, and 256 palette entries of three bytes give 768. A
  // PNG starts with a byte that is not a letter, so its name is looked for from byte 1.
  EXPECT_EQ(Frame(*folder_, 446).size(), 64000u);
  EXPECT_EQ(Dac(*folder_, 446).size(), 768u);
  EXPECT_EQ(ReadFile(folder_->path() / "wait-000446.png").substr(1, 3), "PNG");
}

TEST_F(CaptureDumps, TheFirstLoopFrameFindsTheSetUpState) {
  const auto s = State(*folder_, 446);
  EXPECT_EQ(s["textLine"], 1);
  EXPECT_EQ(s["textPos"], 0);
  EXPECT_EQ(s["glyphIndex"], 0);
  EXPECT_EQ(s["glyphColumn"], 9);
  EXPECT_EQ(s["cycleCounter"], 1);
  EXPECT_EQ(s["dotToggle"], 0);
  EXPECT_EQ(s["StarTable"].size(), 15u);
  EXPECT_EQ(s["DotTable"].size(), 48u);
  const std::string dac = Dac(*folder_, 446);
  // Each row is a palette entry followed by its red, green and blue, hence the component + 1
  // below.
  const int colours[4][4] = {{254, 63, 0, 0}, {253, 43, 0, 0}, {252, 23, 0, 0}, {251, 31, 0, 63}};
  for (const auto& c : colours) {
    for (int component = 0; component < 3; ++component) EXPECT_EQ(Level(dac, c[0], component), c[component + 1]);
  }
}

TEST_F(CaptureDumps, TheFadesStepEveryLevelOncePerWait) {
  const std::string picture = Dac(*folder_, 288);
  // Wait 288 shows the plain picture. The 63 steps up to white end at wait 351, and the 63 steps
  // back end at 414. A level of 40 reaches 63 at step 23 and stays there; on the way down it is
  // back at 40 at step 23 and stops.
  for (int step = 1; step <= 63; ++step) {
    const std::string up = Dac(*folder_, 288 + step);
    const std::string down = Dac(*folder_, 351 + step);
    for (int p = 0; p < 768; ++p) {
      const int level = static_cast<unsigned char>(picture[p]);
      ASSERT_EQ(static_cast<unsigned char>(up[p]), std::min(63, level + step)) << "step " << step << " byte " << p;
      ASSERT_EQ(static_cast<unsigned char>(down[p]), std::max(level, 63 - step)) << "step " << step << " byte " << p;
    }
  }
}

TEST_F(CaptureDumps, TheBandsTurnInFramesFourSevenAndTen) {
  const std::string picture = Dac(*folder_, 288);
  // Frame n has wait 445 + n, so frames 4, 7 and 10 are waits 449, 452 and 455. The second number
  // is how many turns have been made by then.
  const std::pair<int, int> turns[] = {{449, 1}, {452, 2}, {455, 3}};
  for (const auto& [wait, k] : turns) {
    const std::string dac = Dac(*folder_, wait);
    for (int i = 16; i <= 31; ++i) {
      // Entries 16-23 and 24-31 turn as two separate rings of eight. After one turn entry 16 has
      // the green of 17, and entry 23 wraps round to that of 16.
      const int first = i < 24 ? 16 : 24;
      EXPECT_EQ(Level(dac, i, 0), 0);
      EXPECT_EQ(Level(dac, i, 2), 0);
      EXPECT_EQ(Level(dac, i, 1), Level(picture, first + (i - first + k) % 8, 1)) << "wait " << wait << " entry " << i;
    }
  }
  // Bytes 48 to 95 are entries 16 to 31, both bands together.
  EXPECT_EQ(Dac(*folder_, 448).substr(48, 48), picture.substr(48, 48)) << "no turn before frame 4";
}

TEST_F(CaptureDumps, OnePassOfTheTextTakes7098Frames) {
  const auto start = State(*folder_, 447);   // after frame 1
  const auto again = State(*folder_, 7545);  // after frame 7099
  for (const char* key : {"textLine", "textPos", "glyphIndex", "glyphColumn"}) EXPECT_EQ(start[key], again[key]) << key;
  EXPECT_EQ(start["textLine"], 1);
  EXPECT_EQ(start["textPos"], 1);
  const auto end = State(*folder_, 7544);  // after frame 7098: the last column of line 20
  EXPECT_EQ(end["textLine"], 20);
  EXPECT_EQ(end["textPos"], 48);
  EXPECT_EQ(end["glyphColumn"], 7);
}

TEST_F(CaptureDumps, TheDotLogoIsBackWhereItStartedAfterFrame638) {
  EXPECT_EQ(State(*folder_, 1084)["DotTable"], State(*folder_, 446)["DotTable"]);
  // Ten frames on, the table must differ, or one that never moved would pass the check above. The
  // full turn is 1084 - 446 = 638 frames.
  EXPECT_NE(State(*folder_, 456)["DotTable"], State(*folder_, 446)["DotTable"]);
}

TEST(CaptureTool, TheTimeOfDayLaysOutTheStars) {
  ScratchFolder a("time-a"), b("time-b"), c("time-c");
  for (const ScratchFolder* f : {&a, &b, &c}) InstallPicture(f->path());
  ASSERT_EQ(RunCapture(a.path(), "--time 08:30:00.00 --esc 460 --dump 460").status, 0);
  ASSERT_EQ(RunCapture(b.path(), "--time 08:30:00.00 --esc 460 --dump 460").status, 0);
  // One hundredth of a second later is enough to lay the stars out differently, while the two runs
  // with equal times must match in picture and state.
  ASSERT_EQ(RunCapture(c.path(), "--time 08:30:00.01 --esc 460 --dump 460").status, 0);
  EXPECT_EQ(Frame(a, 460), Frame(b, 460));
  EXPECT_EQ(State(a, 460), State(b, 460));
  EXPECT_NE(State(a, 460)["StarTable"], State(c, 460)["StarTable"]);
}

}  // namespace
