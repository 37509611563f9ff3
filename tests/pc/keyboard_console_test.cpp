/*
 * Pins down the PC keyboard and text console as a program sees them. The first tests drive a bare
 * pc::Keyboard: KeyDown and KeyUp set the byte at the data port, and KeyDown also queues a
 * keystroke unless the key is a modifier. The ConsoleTest cases run on a whole machine, where the
 * console takes its characters from that same keyboard queue and writes into the VGA text cells.
 * Timed input goes through the machine, whose clock has to reach an event before polling applies
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pc/console.h"
#include "pc/keyboard.h"
#include "support/machine_fixture.h"

namespace {

using pc::scan::k1;
using pc::scan::kA;
using pc::scan::kC;
using pc::scan::kF1;
using pc::scan::kUp;

TEST(KeyboardPort, GivesMakeCodeOnDownAndMakePlus80hOnUp) {
  pc::Keyboard keyboard;
  keyboard.KeyDown(kA);
  EXPECT_EQ(keyboard.ReadDataPort(), 0x1E);
  EXPECT_EQ(keyboard.ReadDataPort(), 0x1E) << "reading changes nothing";
  keyboard.KeyUp(kA);
  EXPECT_EQ(keyboard.ReadDataPort(), 0x9E);
  keyboard.KeyDown(pc::scan::kEsc);
  EXPECT_EQ(keyboard.ReadDataPort(), 0x01);
}

// The port and the keystroke queue are separate state: emptying the queue must not bring back an
// older port byte, so the last key pressed stays readable.
TEST(KeyboardPort, TakingKeystrokesLeavesThePortAlone) {
  pc::Keyboard keyboard;
  keyboard.KeyDown(kA);
  keyboard.KeyDown(kC);
  ASSERT_TRUE(keyboard.TakeKeystroke().has_value());
  ASSERT_TRUE(keyboard.TakeKeystroke().has_value());
  EXPECT_EQ(keyboard.ReadDataPort(), kC);
}

TEST(KeyBuffer, HoldsFifteenKeystrokesAndDropsTheSixteenth) {
  pc::Keyboard keyboard;
  // Sixteen presses for fifteen places. The reads below return the first fifteen in order, so a
  // full buffer refuses the newest key and does not overwrite the oldest.
  for (std::uint8_t make = k1; make < k1 + 16; ++make) keyboard.KeyDown(make);  // 1 2 ... 0 - = BS Tab
  EXPECT_EQ(keyboard.KeystrokesWaiting(), 15);
  for (std::uint8_t make = k1; make < k1 + 15; ++make) {
    const auto k = keyboard.TakeKeystroke();
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->scanCode, make);
  }
  EXPECT_FALSE(keyboard.TakeKeystroke().has_value()) << "the sixteenth (Tab) was dropped";
}

// Fifteen in, ten out, ten more in: 25 keystrokes pass through a buffer that holds fifteen, so
// places must be reused. The five remaining presses of A have to come out before the ten newer
// keys.
TEST(KeyBuffer, KeepsOrderWhenItWrapsAround) {
  pc::Keyboard keyboard;
  for (int i = 0; i < 15; ++i) keyboard.KeyDown(kA);
  for (int i = 0; i < 10; ++i) keyboard.TakeKeystroke();
  for (std::uint8_t make = k1; make < k1 + 10; ++make) keyboard.KeyDown(make);
  EXPECT_EQ(keyboard.KeystrokesWaiting(), 15);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(keyboard.TakeKeystroke()->scanCode, kA);
  for (std::uint8_t make = k1; make < k1 + 10; ++make) EXPECT_EQ(keyboard.TakeKeystroke()->scanCode, make);
}

TEST(KeyBuffer, TranslatesKeysWithShiftAndControl) {
  struct Case {
    const char* what;
    std::uint8_t modifier;  // 0: none
    std::uint8_t make;
    std::uint8_t character;
  };
  const Case cases[] = {
      {"a", 0, kA, 'a'},
      {"Shift+a", pc::scan::kLeftShift, kA, 'A'},
      {"Ctrl+c", pc::scan::kCtrl, kC, 3},
      {"Esc", 0, pc::scan::kEsc, 27},
      {"Enter", 0, pc::scan::kEnter, 13},
      {"Space", 0, pc::scan::kSpace, ' '},
  };
  for (const Case& c : cases) {
    // A new keyboard for each case, because the modifier is never released and would still be held
    // in the next one.
    pc::Keyboard keyboard;
    if (c.modifier != 0) keyboard.KeyDown(c.modifier);
    keyboard.KeyDown(c.make);
    ASSERT_EQ(keyboard.KeystrokesWaiting(), 1) << c.what << ": a modifier alone is no keystroke";
    const auto k = keyboard.TakeKeystroke();
    EXPECT_EQ(k->character, c.character) << c.what;
    EXPECT_EQ(k->scanCode, c.make) << c.what;
  }
}

// KeyUp has to clear the held state; otherwise C would still give character 3, as in the table
// above.
TEST(KeyBuffer, ReleasingControlEndsIt) {
  pc::Keyboard keyboard;
  keyboard.KeyDown(pc::scan::kCtrl);
  keyboard.KeyUp(pc::scan::kCtrl);
  keyboard.KeyDown(kC);
  EXPECT_EQ(keyboard.TakeKeystroke()->character, 'c');
}

class ConsoleTest : public testing_support::MachineTest {
 protected:
  pc::Console& console() { return machine().console(); }
  pc::Keyboard& keyboard() { return machine().keyboard(); }
  // Turns one-based column and row into an index into rows of 80 cells: column 5, row 3 is 2 * 80
  // + 4 = 164.
  pc::TextCell Cell(int column, int row) { return machine().vga().Text()[(row - 1) * 80 + (column - 1)]; }
  void ExpectCell(int column, int row, char character, std::uint8_t attribute) {
    // The cast matters where char is signed: a character above 127 would turn negative and never
    // equal the unsigned byte in the cell.
    EXPECT_EQ(Cell(column, row).character, static_cast<std::uint8_t>(character)) << column << "," << row;
    EXPECT_EQ(Cell(column, row).attribute, attribute) << column << "," << row;
  }
};

// One extended key takes two reads. The first removes the keystroke from the keyboard and returns
// 0; the console then holds the scan code itself, which is why KeyAvailable stays true with no
// keystroke waiting.
TEST_F(ConsoleTest, ExtendedKeyReadsAsZeroThenItsScanCode) {
  for (const std::uint8_t make : {kUp, kF1}) {
    keyboard().KeyDown(make);
    EXPECT_TRUE(console().KeyAvailable());
    EXPECT_EQ(console().ReadCharacter(), 0) << static_cast<int>(make);
    EXPECT_EQ(keyboard().KeystrokesWaiting(), 0);
    EXPECT_TRUE(console().KeyAvailable()) << "the scan code is still to come";
    // Pressed between the two halves, to show that the held scan code comes ahead of newly queued
    // keys.
    keyboard().KeyDown(kA);
    EXPECT_EQ(console().ReadCharacter(), make) << "before the key typed after it";
    EXPECT_EQ(console().ReadCharacter(), 'a');
    EXPECT_FALSE(console().KeyAvailable());
  }
}

TEST_F(ConsoleTest, CtrlCIsAnOrdinaryKey) {
  keyboard().KeyDown(pc::scan::kCtrl);
  keyboard().KeyDown(kC);
  EXPECT_EQ(console().ReadCharacter(), 3);
  EXPECT_EQ(machine().StandardOutputText(), "");
}

// Ctrl+Break, unlike Ctrl+C, discards what was typed before it: the queued A and C are never
// delivered. The read prints ^C, clears the pending break and leaves by throwing ProgramEnd with
// exit code 255.
TEST_F(ConsoleTest, CtrlBreakEndsTheProgramAtTheNextCharacterRead) {
  keyboard().KeyDown(kA);
  keyboard().KeyDown(kC);
  machine().ApplyKeyEvent({.kind = pc::KeyEvent::Kind::kCtrlBreak});
  EXPECT_TRUE(console().KeyAvailable()) << "the break keystroke is waiting";
  EXPECT_EQ(machine().StandardOutputText(), "") << "nothing happens before the read";
  try {
    console().ReadCharacter();
    FAIL() << "the read should end the program";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
  EXPECT_EQ(machine().StandardOutputText(), "^C\r\n");
  EXPECT_EQ(keyboard().KeystrokesWaiting(), 0);
  EXPECT_FALSE(keyboard().BreakPending());
}

TEST_F(ConsoleTest, QueuedKeyEventsApplyOnlyOnceTheClockReachesThem) {
  const pc::Nanoseconds at = machine().clock().Now() + 2'000'000;
  machine().QueueKeyEvent(at, {.kind = pc::KeyEvent::Kind::kDown, .makeCode = pc::scan::kEsc});
  machine().QueueKeyEvent(at + 1'000'000, {.kind = pc::KeyEvent::Kind::kUp, .makeCode = pc::scan::kEsc});

  EXPECT_EQ(machine().In(0x60), 0x00);
  EXPECT_FALSE(console().KeyAvailable());
  // Measured from the clock as it stands now, so time used by the calls above cannot push it past
  // the target. It stops exactly 1 ns before the press is due.
  machine().Spend(at - 1 - machine().clock().Now());
  machine().PollKeyboard();
  EXPECT_EQ(keyboard().ReadDataPort(), 0x00) << "1 ns early";

  machine().Spend(1);
  machine().PollKeyboard();
  EXPECT_EQ(keyboard().ReadDataPort(), 0x01);
  EXPECT_TRUE(console().KeyAvailable());

  machine().In(pc::kInputStatusPort);  // a status read that finds the bit clear runs to the retrace (~14 ms)
  // The release was due 1 ms after the press, well within the wait for the retrace. Its byte is
  // 0x01 + 0x80 = 0x81, and the Esc keystroke stays queued for the read below.
  EXPECT_EQ(machine().In(0x60), 0x81) << "port reads poll the keyboard themselves";
  EXPECT_EQ(console().ReadCharacter(), 27);
}

TEST_F(ConsoleTest, ClearScreenFillsBlanksInTheCurrentAttributeAndHomesTheCursor) {
  console().SetCursor(10, 5);
  console().WriteString("junk");
  // Set after the text was written, so cells still carrying the old attribute would show that the
  // clear missed them.
  console().SetAttribute(0x1E);
  console().ClearScreen();
  for (const pc::TextCell& cell : machine().vga().Text()) {
    ASSERT_EQ(cell.character, 0x20);
    ASSERT_EQ(cell.attribute, 0x1E);
  }
  EXPECT_EQ(console().CursorColumn(), 1);
  EXPECT_EQ(console().CursorRow(), 1);
}

TEST_F(ConsoleTest, WriteStringPutsTextWithTheAttributeAtTheOneBasedCursor) {
  console().SetAttribute(0x4F);
  console().SetCursor(5, 3);
  console().WriteString("Hi");
  ExpectCell(5, 3, 'H', 0x4F);
  ExpectCell(6, 3, 'i', 0x4F);
  // The neighbours on both sides keep the blank and the default attribute 0x07: setting an
  // attribute recolours nothing by itself.
  ExpectCell(4, 3, ' ', 0x07);
  ExpectCell(7, 3, ' ', 0x07);
  EXPECT_EQ(console().CursorColumn(), 7);
  EXPECT_EQ(console().CursorRow(), 3);

  // One bad column, then one bad row. Each call is dropped whole, not clamped, so the cursor stays
  // where WriteString left it.
  console().SetCursor(81, 1);  // off the screen: ignored
  console().SetCursor(1, 0);
  EXPECT_EQ(console().CursorColumn(), 7);
  EXPECT_EQ(console().CursorRow(), 3);
}

// The wrap happens with the 80th character, not when the 81st arrives, and the x in column 80 must
// survive it.
TEST_F(ConsoleTest, AFullRowMovesTheCursorToTheNextRowAtOnce) {
  console().WriteString(std::string(80, 'x'));
  EXPECT_EQ(console().CursorColumn(), 1);
  EXPECT_EQ(console().CursorRow(), 2);
  console().WriteString("y");
  ExpectCell(80, 1, 'x', 0x07);
  ExpectCell(1, 2, 'y', 0x07);
}

TEST_F(ConsoleTest, LineEndMovesToColumnOneOfTheNextRow) {
  console().SetCursor(30, 7);
  console().WriteLineEnd();
  EXPECT_EQ(console().CursorColumn(), 1);
  EXPECT_EQ(console().CursorRow(), 8);
}

TEST_F(ConsoleTest, LineEndOnTheLastRowScrollsUp) {
  for (int row = 1; row <= 25; ++row) {
    console().SetCursor(1, row);
    // Rows 1 to 25 get A to Y. A single character in row 25 leaves the cursor in column 2, so
    // nothing scrolls yet.
    console().WriteString(std::string(1, static_cast<char>('A' + row - 1)));
  }
  console().SetAttribute(0x30);
  console().SetCursor(2, 25);
  console().WriteLineEnd();
  // After the scroll, row r shows the letter from row r + 1: B in row 1, Y in row 24. Moved text
  // keeps attribute 0x07, while the fresh bottom row takes the current 0x30.
  for (int row = 1; row <= 24; ++row) ExpectCell(1, row, static_cast<char>('A' + row), 0x07);
  for (int column = 1; column <= 80; ++column) ExpectCell(column, 25, ' ', 0x30);
  EXPECT_EQ(console().CursorColumn(), 1);
  EXPECT_EQ(console().CursorRow(), 25);
}

}  // namespace
