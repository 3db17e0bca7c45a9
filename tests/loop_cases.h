// Loop scenarios shared by the unit tests and the tests of the real DLL under Wine.
// A run starts with the changes at wait 0 applied, applies the others as each wait returns,
// and ends inside the wait that reaches `waits`.
// `expected` is what the engine saw: "[text]" for a console command, "." for WaitMs(0).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A key's state byte as the platform keeps it: 0x80 down, 0x01 toggled.
struct KeyChange {
    int atWait;
    int key;
    uint8_t state;
};

struct IniValue {
    const char* key;
    long value;
};

struct LoopCase {
    const char* name;
    bool settingsFile;  // false: there is no settings file at all
    std::vector<IniValue> settings;
    std::vector<KeyChange> keys;
    int waits;
    const char* expected;
};

constexpr int KeyRight = 0x44;  // D
constexpr int KeyLeft = 0x41;   // A
constexpr int KeyMove = 0x4D;   // M
constexpr int KeySpace = 0x20;
constexpr uint8_t Down = 0x80;
constexpr uint8_t Up = 0x00;
constexpr uint8_t Toggled = 0x01;

inline std::vector<IniValue> Keys(long sensitivity)
{
    return {{"right", KeyRight}, {"left", KeyLeft}, {"moveto", KeyMove}, {"sensitivity", sensitivity}};
}

// Right held for two passes, then left held for two.
inline LoopCase RightThenLeft(const char* name, long sensitivity, const char* expected)
{
    return {name, true, Keys(sensitivity), {{0, KeyRight, Down}, {4, KeyRight, Up}, {4, KeyLeft, Down}}, 8, expected};
}

inline std::vector<LoopCase> LoopCases()
{
    return {
        RightThenLeft("sensitivity_0_turns_nothing", 0, "........"),
        RightThenLeft("sensitivity_1", 1, "[rotate z 100]..[rotate z 100]..[rotate z -100]..[rotate z -100].."),
        RightThenLeft("sensitivity_2", 2, "[rotate z 200]..[rotate z 200]..[rotate z -200]..[rotate z -200].."),
        RightThenLeft("sensitivity_3", 3, "[rotate z 300]..[rotate z 300]..[rotate z -300]..[rotate z -300].."),
        RightThenLeft("sensitivity_4", 4, "[rotate z 400]..[rotate z 400]..[rotate z -400]..[rotate z -400].."),
        RightThenLeft("sensitivity_5_turns_nothing", 5, "........"),
        RightThenLeft("sensitivity_260_is_4", 260,
                      "[rotate z 400]..[rotate z 400]..[rotate z -400]..[rotate z -400].."),
        {"right_321_polls_key_65",
         true,
         {{"right", 321}, {"sensitivity", 1}},
         {{0, 65, Down}},
         4,
         "[rotate z 100]..[rotate z 100].."},
        {"both_turn_keys_right_first",
         true,
         Keys(3),
         {{0, KeyRight, Down}, {0, KeyLeft, Down}},
         6,
         "[rotate z 300].[rotate z -300]..[rotate z 300].[rotate z -300].."},
        // Held: once. Released and pressed again: nothing. A turn key re-arms it even when it sends nothing.
        {"move_latch_held_pressed_again_rearmed_by_silent_turn",
         true,
         Keys(0),
         {{0, KeyMove, Down},
          {4, KeyMove, Up},
          {5, KeyMove, Down},
          {6, KeyMove, Up},
          {6, KeyRight, Down},
          {8, KeyRight, Up},
          {8, KeyMove, Down}},
         10,
         "[moveto player]........[moveto player].."},
        {"turn_and_move_together_rearm_then_send",
         true,
         Keys(2),
         {{0, KeyRight, Down}, {0, KeyMove, Down}},
         6,
         "[rotate z 200].[moveto player]..[rotate z 200].[moveto player].."},
        {"right_and_moveto_share_a_code",
         true,
         {{"right", KeySpace}, {"moveto", KeySpace}, {"sensitivity", 1}},
         {{0, KeySpace, Down}},
         6,
         "[rotate z 100].[moveto player]..[rotate z 100].[moveto player].."},
        {"right_and_left_share_a_code",
         true,
         {{"right", KeySpace}, {"left", KeySpace}, {"sensitivity", 4}},
         {{0, KeySpace, Down}},
         6,
         "[rotate z 400].[rotate z -400]..[rotate z 400].[rotate z -400].."},
        // Spent by the move key, re-armed by the left key alone.
        {"left_turn_rearms_spent_move",
         true,
         Keys(1),
         {{0, KeyMove, Down}, {2, KeyMove, Up}, {2, KeyLeft, Down}, {4, KeyLeft, Up}, {4, KeyMove, Down}},
         7,
         "[moveto player]..[rotate z -100]..[moveto player]..."},
        // Codes of 128 and more reach the platform whole, not through a signed or 7-bit value.
        {"key_codes_above_127",
         true,
         {{"right", 0xBC}, {"left", 0xBE}, {"moveto", 0xDE}, {"sensitivity", 2}},
         {{0, 0xBC, Down}, {2, 0xBC, Up}, {2, 0xBE, Down}, {4, 0xBE, Up}, {4, 0xDE, Down}},
         6,
         "[rotate z 200]..[rotate z -200]..[moveto player].."},
        {"toggle_bit_alone_is_not_down",
         true,
         Keys(1),
         {{0, KeyRight, Toggled}, {3, KeyRight, Down | Toggled}},
         5,
         "...[rotate z 100].."},
        {"no_settings_file_one_wait_per_pass", false, {}, {}, 4, "...."},
        // Code 0 is polled like any other key: held, it acts as all three.
        {"no_settings_code_zero_down_acts_on_all_three_keys",
         false,
         {},
         {{0, 0, Down}},
         7,
         "..[moveto player]....[moveto player]."},
    };
}

// Keeps test names, not bytes, in failure reports.
inline void PrintTo(const LoopCase& c, std::ostream* os)
{
    *os << c.name;
}
