/*
 * Fills the table by position: right, left, moveto, then the step, whose first two texts stay
 * empty.
 */
#include "check/setting_words.h"

const SettingWords SettingTable[ControlSettingCount] = {
    {"turn right", "turns right", "102", "74", true},
    {"turn left", "turns left", "100", "76", true},
    {"move to the player", "moves to the player", "101", "75", true},
    {"", "", "2", "2", false},  // the step has no key
};
