/*
 * Runs the closing screen on an emulated machine, catches the exception that ends the program, and
 * then compares all 2,000 text cells and the console state with the expected layout.
 */
#include "program/closing_screen.h"

#include <gtest/gtest.h>

#include "program/contact_block.h"
#include "support/machine_fixture.h"

namespace {

using ClosingScreenTest = testing_support::MachineTest;

// Holds the character as a plain char, to compare directly with the text constants.
struct Cell {
  char character;
  std::uint8_t attribute;
};

TEST_F(ClosingScreenTest, EndsWithExitCodeZeroAndTheScreenAsLaidOut) {
  // Stays -1, and fails the check, if the screen returns without ending the program.
  int exitCode = -1;
  try {
    intro::ShowClosingScreen();
  } catch (const pc::ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(machine().vga().Mode(), pc::VideoMode::kText80x25);
  EXPECT_EQ(trace().front(), "int10 0003");

  const pc::TextScreen& screen = machine().vga().Text();
  const auto cell = [&](int column, int row) {  // both from 1
    // Row 18, column 1 is cell 17 x 80 + 0 = 1360.
    const pc::TextCell& c = screen[(row - 1) * 80 + (column - 1)];
    return Cell{static_cast<char>(c.character), c.attribute};
  };
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell c = cell(column, row);
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
      if (row == 18 && column <= 36) {
        EXPECT_EQ(c.character, intro::ClosingHeadline[column - 1]);
        EXPECT_EQ(c.attribute, 8);
      } else if (row >= 19 && row <= 23 && column <= 54) {
        EXPECT_EQ(c.character, intro::ContactBlock[row - 19][column - 1]);
        EXPECT_EQ(c.attribute, 31);
      } else {
        EXPECT_EQ(c.character, ' ');
        EXPECT_EQ(c.attribute, 8);
      }
    }
  }
  EXPECT_EQ(std::string(intro::ClosingHeadline.substr(7, 22)), "Hmm.. We need swapper!");
  EXPECT_EQ(machine().console().CursorRow(), 24);
  EXPECT_EQ(machine().console().CursorColumn(), 1);
  // The console's attribute is back to 7 although the blank cells carry 8.
  EXPECT_EQ(machine().console().Attribute(), 7);
}

}  // namespace
