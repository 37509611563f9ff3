// The scroller's text: a recruiting message from the demo group BOH in 20 lines. The lines are
// shown one after another with nothing in between, so a line that stops between two words
// carries the space itself, and after line 20 the scroller starts again at line 1. Besides
// spaces, a line holds only characters of the charset: lower-case letters, digits and "-.!?*,",
// with capital "O" as the pictogram and "A" to "J" as the ten special signs.
#pragma once

#include <array>

#include "data/short_string.h"

namespace intro {

inline constexpr std::array<ShortString, 20> ScrollText = {
    "O     hello everybody! we made this little intro because we need new ",
    "members. so do you want to join us? then here is the info... ",
    "* to everyone - send us plenty of samples of all your work. the address ",
    "to write to is shown at the end of this intro. you do not need a great ",
    "talent, but being active is truly important to us. ",
    "* coders - we welcome pascal, c or assembler. basic is okay, but only ",
    "if your work is good. ",
    "* graphic artists and musicians - it helps if you can use different ",
    "programs. ",
    "so what comes next? one of our members wants to tell you something ",
    "ABCDE FGHIJ JIHG FEDCBA ABCD EFGHIJ JIHGFE DCBA HIJ ABCDEFGHIJ!!! O ",
    "this is our fourth release. the very first was the game plonkmaze, ",
    "the second was the utility bytesweep - do use it! - and the third was ",
    "fizzlepad - try it! this is number four. so what are we? we are ",
    "a group for games and utilities, and perhaps demos too, but not yet ",
    "massive megademos like hyperglobe by the velvet squids. shall we send ",
    "some greetings? yes, we shall! and here they come... ",
    "greetings to zyntrax, plumbob, tofuzz and all we forgot! O      ",
    "okay, now it is time to restart this scroller. ***",
    "ABCDEFGHIJ..10..9..8..7..6..5..4..3..2..1..     ",
};

}  // namespace intro
