// --set-keys on the host: the edit of the settings file, read back through the reader model, and the
// prompts' decisions for each key pressed.
#include <gtest/gtest.h>

#include <regex>

#include "check/print/set_keys.h"
#include "check/print/settings_edit.h"
#include "console_records.h"
#include "reader_model.h"

namespace {

// Indexed by setting, in the order right, left, moveto, sensitivity. The first three are key
// codes, equal to the ASCII capitals J, L and K; the last is the turn step.
const uint8_t JLK2[ControlSettingCount] = {74, 76, 75, 2};
// The block expected when all four settings are missing: the same values as JLK2, in setting
// order, with CRLF ends. A change to either constant needs the same change in the other.
const std::string Written = "right=74\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\n";

// Works for ASCII input only: each byte becomes the low half of a code unit and the high half is
// set to zero. A byte above 0x7F would come out as the Latin-1 character of that number.
std::string Utf16(const std::string& ascii)
{
    // The byte order mark of UTF-16 LE.
    std::string out = "\xFF\xFE";
    // The zero is appended as a char. As the string literal "\0" it would count as an empty C
    // string and add nothing.
    for (char c : ascii)
        out += std::string(1, c) + '\0';
    return out;
}

// The expected texts share one pattern. A setting whose line the reader would use is changed in
// place, in the first [main] section; the missing ones go directly below the [main] line, in
// setting order. With speed=3 and left=1 in the file, right, moveto and sensitivity land above
// speed=3, while left=76 stays below it.
TEST(SettingsEdit, WritesTheFourSettingsAndKeepsEveryOtherLine)
{
    struct Case {
        const char* name;
        std::string before, after;
    };
    // Compared byte for byte, so line ends, encoding and stray bytes count as much as the values.
    // Where no line is accepted as [main], a new block is expected at the top. After a UTF-8 byte
    // order mark a comment line comes first, so that the mark does not stand on the same line as
    // [main].
    const Case cases[] = {
        {"no file yet, or an empty one", "", "[main]\r\n" + Written},
        {"each in place of its line; comments, blanks and other sections kept",
         "; my keys\r\n[main]\r\nright=102 ; Numpad 6\r\n\r\nLeft = 100\r\nmoveto=101\r\nsensitivity=1\r\n"
         "[other]\r\nright=5\r\n",
         "; my keys\r\n[main]\r\nright=74 ; Numpad 6\r\n\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\n[other]\r\n"
         "right=5\r\n"},
        {"a comment right after the value, or after a tab, is kept", "[main]\r\nright=1;x\r\nleft=2\t# y\r\n",
         "[main]\r\nmoveto=75\r\nsensitivity=2\r\nright=74;x\r\nleft=76\t# y\r\n"},
        {"a bare key line is where the reader stops: the edit replaces it, not a later one",
         "[main]\r\nright\r\nright=5\r\n",
         "[main]\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\nright=74\r\nright=5\r\n"},
        {"a '[' line that opens no section does not end [main]", "[main]\r\n[note\r\nright=5\r\n",
         "[main]\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\n[note\r\nright=74\r\n"},
        {"UTF-16 LE with an odd last byte keeps it", Utf16("[main]\r\nright=1\r\n") + "\x41",
         Utf16("[main]\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\nright=74\r\n") + "\x41"},
        {"Unix line ends", "[main]\nright=1\n", "[main]\nleft=76\nmoveto=75\nsensitivity=2\nright=74\n"},
        {"old Mac line ends", "[main]\rright=1\r", "[main]\rleft=76\rmoveto=75\rsensitivity=2\rright=74\r"},
        {"missing ones right after [main], unknown keys kept", "[main]\r\nspeed=3\r\nleft=1\r\n",
         "[main]\r\nright=74\r\nmoveto=75\r\nsensitivity=2\r\nspeed=3\r\nleft=76\r\n"},
        {"a key above [main] is kept, and written under it", "right=5\r\n[main]\r\n",
         "right=5\r\n[main]\r\n" + Written},
        {"a key under a second [main] is kept; the first gets it", "[main]\r\nleft=1\r\n[main]\r\nright=9\r\n",
         "[main]\r\nright=74\r\nmoveto=75\r\nsensitivity=2\r\nleft=76\r\n[main]\r\nright=9\r\n"},
        {"a misspelt name is kept", "[main]\r\nrigth=74\r\n", "[main]\r\n" + Written + "rigth=74\r\n"},
        {"a duplicate after the first is kept", "[main]\r\nright=1\r\nright=2\r\n",
         "[main]\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\nright=74\r\nright=2\r\n"},
        {"[main] as the last line, without a line end", "; x\r\n[MAIN]", "; x\r\n[MAIN]\r\n" + Written},
        {"a [main] line that the reader does not take: a new block at the top", "[main\r\nright=74\r\n",
         "[main]\r\n" + Written + "[main\r\nright=74\r\n"},
        {"[main]] is not [main] either", "[main]]\r\n", "[main]\r\n" + Written + "[main]]\r\n"},
        {"blanks inside the brackets are no matter", "[ main ]\r\n", "[ main ]\r\n" + Written},
        {"no line ends at all", "; only a comment", "[main]\r\n" + Written + "; only a comment"},
        {"UTF-8 with a byte order mark: [main] not on its first line", "\xEF\xBB\xBF[main]\r\nright=1\r\n",
         "\xEF\xBB\xBF; velbrook settings\r\n[main]\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\nright=74\r\n"},
        {"ANSI bytes outside ASCII kept", "; caf\xE9 \x83\x5C\r\n[main]\r\n",
         "; caf\xE9 \x83\x5C\r\n[main]\r\n" + Written},
        {"UTF-16 LE stays UTF-16 LE, with its comments",
         Utf16("; keys\r\n[main]\r\nright=102\r\n") + std::string("\xE9\x00\r\x00\n\x00", 6),
         Utf16("; keys\r\n[main]\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\nright=74\r\n") +
             std::string("\xE9\x00\r\x00\n\x00", 6)},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> after = EditedSettings(c.before, JLK2);
        // ASSERT, since the lines below dereference the optional. A failure here ends the whole
        // test, so the cases after it do not run.
        ASSERT_TRUE(after.has_value()) << c.name;
        EXPECT_EQ(*after, c.after) << c.name;
        // The second check does not depend on the expected text: the edited bytes go through the
        // reader model, and each setting must come back as chosen. A wrong expectation in the
        // table would show here even if the edit matched it.
        for (int s = 0; s < ControlSettingCount; ++s)
            EXPECT_EQ(ReaderValueOfBytes(*after, ControlSettingKeys[s]), JLK2[s]) << c.name << ": " << s;
    }
}

TEST(SettingsEdit, ALargeFileIsEditedInPlaceAndWhatCannotBeEditedIsLeftAlone)
{
    std::string large;
    // The shift binds tighter than the comparison, so the loop runs until the text has reached 10
    // * 1024 * 1024 = 10485760 bytes.
    while (large.size() < 10u << 20)
        large += "; a comment line to make the file large, as a user's notes might\r\n";
    // All four settings are present and in setting order, so nothing is inserted and the result is
    // the same text with four new values, which is exactly Written below [main].
    const std::string before = large + "[main]\r\nright=1\r\nleft=2\r\nmoveto=3\r\nsensitivity=4\r\n";
    const std::optional<std::string> after = EditedSettings(before, JLK2);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, large + "[main]\r\n" + Written);

    // The explicit length is needed because the text holds a NUL, at which the constructor without
    // a length would stop. An empty optional is the refusal, as distinct from an empty string.
    EXPECT_FALSE(EditedSettings(std::string("\xFE\xFF\0[", 4), JLK2).has_value()) << "UTF-16 BE";
    // Ten bytes: eight for the [main] line with its CRLF, then the two NULs under test.
    EXPECT_FALSE(EditedSettings(std::string("[main]\r\n\0\0", 10), JLK2).has_value()) << "NUL bytes";
}

// What the user did not change stays as written, byte for byte.
TEST(SettingsEdit, AKeptSettingKeepsItsLineAsWritten)
{
    const std::string before = "[main]\r\nRight = 74 ; J, my favourite\r\nleft=100 ; Numpad 4\r\nmoveto=330\r\n"
                               "sensitivity=2\r\n";
    // 330 is 256 + 74, so its low 8 bits are 74. The chosen value therefore agrees with the line
    // in the file, though the line's text is not "74".
    const uint8_t chosen[ControlSettingCount] = {74, 76, 330 & 0xFF, 2};  // moveto=330 reads as 74
    // Bit s stands for setting s, counted from the lowest bit. Bits 0, 2 and 3 are set, so right,
    // moveto and sensitivity are kept, and bit 1, left, is clear.
    const unsigned keepAllButLeft = 0b1101;
    // Comparing the text shows what the mask protects: the capital and the blanks in "Right = 74"
    // and the odd 330 survive, where a rewrite would give right=74 and moveto=74. On the left line
    // only the value changes, from 100 to 76, and its comment stays.
    EXPECT_EQ(EditedSettings(before, chosen, keepAllButLeft),
              "[main]\r\nRight = 74 ; J, my favourite\r\nleft=76 ; Numpad 4\r\nmoveto=330\r\nsensitivity=2\r\n");
    // The mask decides, not a comparison of values: chosen has 76 for left and the file has 100,
    // yet with bit 1 set the line stays at 100.
    EXPECT_EQ(EditedSettings(before, chosen, 0b1111), before) << "nothing changed: the same bytes";
    const uint8_t jlk2[ControlSettingCount] = {74, 76, 75, 2};
    // Only bit 3 is set, so the sensitivity line stays where it is and the other three, which have
    // no line, are inserted between [main] and it.
    EXPECT_EQ(EditedSettings("[main]\r\nsensitivity=2\r\n", jlk2, 0b1000),
              "[main]\r\nright=74\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\n")
        << "a missing setting is written even when others are kept";
}

TEST(SettingsEdit, TheReaderTakesOnlyAWholeMainLine)
{
    // Letter case, blanks inside the brackets and text after the closing bracket make no
    // difference, as long as that text holds no further closing bracket.
    for (const char* line : {"[main]", "[MAIN]", "[main] ; settings", "[Main]x", "[main ]", "[ main]"})
        EXPECT_TRUE(IsMainSectionLine(line)) << line;
    // Both brackets are required, and the name must be exactly main. "[main]]" and "[main] [x]"
    // fail although they begin with a full "[main]": each has a second closing bracket later on
    // the line.
    for (const char* line : {"[main", "[main]]", "main]", "[]", "[main] [x]"})
        EXPECT_FALSE(IsMainSectionLine(line)) << line;
}

// Each key pressed and released.
std::vector<ConsoleInput> Presses(const std::vector<ConsoleInput>& downs)
{
    std::vector<ConsoleInput> records;
    // Taken by value, because the copy is turned into the matching release below.
    for (ConsoleInput down : downs) {
        records.push_back(down);
        if (down.kind == ConsoleInput::Kind::Key) {
            // Only the direction changes. The release keeps the scan code and flags of the press,
            // which tell left from right for Shift, Ctrl and Alt.
            down.keyDown = false;
            records.push_back(down);
        } else {
            // A mouse record carries the set of buttons held at that moment, so a release is a
            // record with no buttons in it.
            records.push_back(Mouse(0));
        }
    }
    return records;
}

// A key pressed with Shift, Ctrl or Alt held answers alone; Shift, Ctrl or Alt answers when released alone;
// one AltGr press (Left Ctrl, then Right Alt) is Right Alt; an input method's 229 is no key.
TEST(SetKeys, ChordsAnswerWithTheKeyThePluginWouldPoll)
{
    // The arguments of Key are the key code, down or up, the control key flags and the scan code.
    // Codes 16, 17 and 18 are shared by both sides: for Shift the scan code tells the side (0x2A
    // left, 0x36 right), for Ctrl and Alt the enhanced flag does.
    const ConsoleInput LeftCtrl = Key(17, true, 0, 0x1D), LeftShift = Key(16, true, 0, 0x2A),
                       RightShift = Key(16, true, 0, 0x36),
                       RightAlt = Key(18, true, EnhancedKey | RightAltPressed, 0x38);
    const auto up = [](ConsoleInput input) {
        input.keyDown = false;
        return input;
    };
    // The answers that follow the case's own first one: L for left, K for moveto, 2 for the step,
    // Y to write. If the first records gave two answers or none, these would fall on the wrong
    // prompts and left would not be 76.
    const std::vector<ConsoleInput> rest = Presses({Key('L'), Key('K'), Key('2'), Key('Y')});
    struct Case {
        const char* name;
        std::vector<ConsoleInput> first;  // the records of the first answer
        uint8_t right;                    // what it chose for right
        std::string says;
    };
    // In the Ctrl+C case Ctrl going down gives no answer yet, C going down answers with 67, and
    // the later release of Ctrl must not answer again. In the AltGr case four records make one
    // answer, 165. With code 229 the first two records choose nothing, so J still answers for
    // right.
    const Case cases[] = {
        {"AltGr",
         {LeftCtrl, RightAlt, up(RightAlt), up(LeftCtrl)},
         165,
         "165 Right Alt AltGr: Windows sends Left Ctrl with Right Alt, so the plugin sees Ctrl (17 and 162) down too"},
        {"Ctrl+C", {LeftCtrl, Key('C'), Key('C', false), up(LeftCtrl)}, 67, "67 C"},
        {"Shift+J", {LeftShift, Key('J'), Key('J', false), up(LeftShift)}, 74, "74 J"},
        {"Shift held, J released after it", {LeftShift, Key('J'), up(LeftShift), Key('J', false)}, 74, "74 J"},
        {"Right Shift alone", {RightShift, up(RightShift)}, 161, "161 Right Shift"},
        {"the key labelled \xC3\x96",
         {Typed(192, 0x27, 0xF6), Key(192, false, 0, 0x27)},
         192,
         "192 \xC3\x96 (this keyboard; ` ~ on a US one)"},
        {"an input method's process code, then J",
         {Key(229), Key(229, false), Key('J'), Key('J', false)},
         74,
         "That is code 229, which an input method sends while it composes: it is no key."},
    };
    for (const Case& c : cases) {
        // A new state for each case: SetKeysInput carries the stage and the answers from one
        // record to the next, so a shared one would start where the last case ended.
        SetKeys keys;
        const uint8_t current[ControlSettingCount] = {102, 100, 101, 2};
        std::copy(std::begin(current), std::end(current), keys.current);
        std::string text = SetKeysStart(keys);
        // Each call may return text. It is gathered in order, so that the message can be looked
        // for in the whole dialogue and shown when a check fails.
        for (const ConsoleInput& input : c.first)
            text += SetKeysInput(keys, input);
        for (const ConsoleInput& input : rest)
            text += SetKeysInput(keys, input);
        EXPECT_EQ(keys.stage, SetKeys::Stage::Write) << c.name << "\n" << text;
        EXPECT_EQ(keys.chosen[RightSetting], c.right) << c.name << "\n" << text;
        EXPECT_EQ(keys.chosen[LeftSetting], 76) << c.name << ": one press, one answer\n" << text;
        // The output wraps long sentences onto indented lines. Turning each line break plus its
        // indent into one blank lets the table hold a sentence in one piece; a line break without
        // an indent stays.
        const std::string flat = std::regex_replace(text, std::regex("\n +"), " ");
        EXPECT_NE(flat.find(c.says), std::string::npos) << c.name << ": wanted " << c.says << "\n" << text;
    }
}

// Each case plays a whole dialogue from the first prompt. A refused key leaves the same prompt
// open, so the next key in the list answers it: with current values 68, 65, 77, 2 and the keys A,
// Enter, L, the A gives right = 65, Enter would keep 65 for left as well and is refused, and L
// then gives left = 76.
TEST(SetKeys, EachPromptTakesTheNextKeyAndRefusesWhatWouldNotWork)
{
    const ConsoleInput J = Key('J'), L = Key('L'), K = Key('K'), Two = Key('2'), Y = Key('Y'), Enter = Key(13);
    struct Case {
        const char* name;
        uint8_t current[ControlSettingCount];
        // Raw records, passed on as they are. Presses adds the releases; the cases about held
        // buttons and auto-repeat list their records by hand because the missing or late release
        // is what they test.
        std::vector<ConsoleInput> pressed;
        SetKeys::Stage stage;
        // Left empty for a cancelled dialogue, where it is not compared.
        std::vector<uint8_t> chosen;  // when it writes
        // An empty string is found in any text, so a case without this value makes no demand on
        // the output.
        std::string says = "";        // in what it printed
    };
    // Mouse records hold button bits, while the answers are key codes: bits 0x4, 0x8 and 0x10
    // become codes 4, 5 and 6. In the held button case 0x4 answers 4, the move and the wheel with
    // 0x4 still held add nothing, and 0xC adds the new bit 0x8, which answers 5. For the step,
    // code 35 (End, Numpad 1 without NumLock) gives 1 and code 99 (Numpad 3) gives 3.
    const Case cases[] = {
        {"J L K 2 Y", {102, 100, 101, 2}, Presses({J, L, K, Two, Y}), SetKeys::Stage::Write, {74, 76, 75, 2}},
        {"Enter keeps each live value",
         {68, 65, 77, 3},
         Presses({Enter, Enter, Enter, Enter, Y}),
         SetKeys::Stage::Write,
         {68, 65, 77, 3},
         "Enter: keeps 68 D"},
        {"Enter with no live key to keep",
         {0, 65, 77, 0},
         Presses({Enter, J, Enter, Enter, Enter, Two, Y}),
         SetKeys::Stage::Write,
         {74, 65, 77, 2},
         "There is no working key to keep (0): press a key."},
        {"Enter that would keep a key taken meanwhile",
         {68, 65, 77, 2},
         Presses({Key('A'), Enter, L, K, Two, Y}),
         SetKeys::Stage::Write,
         {65, 76, 75, 2},
         "Enter would keep 65 A, which is already used for turning right"},
        {"Esc at the first prompt",
         {102, 100, 101, 2},
         Presses({Key(27)}),
         SetKeys::Stage::Cancelled,
         {},
         "Nothing written."},
        {"Esc at the step", {102, 100, 101, 2}, Presses({J, L, K, Key(27)}), SetKeys::Stage::Cancelled, {}},
        {"N at the question", {102, 100, 101, 2}, Presses({J, L, K, Two, Key('N')}), SetKeys::Stage::Cancelled, {}},
        {"a taken key, then another",
         {102, 100, 101, 2},
         Presses({J, J, L, K, Two, Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 2},
         "74 J is already used for turning right: press another key."},
        // The plugin polls each side's own code: Left and Right Shift (Ctrl, Alt) are two keys.
        {"Left Shift, then Right Shift",
         {102, 100, 101, 2},
         Presses({Key(16, true, 0, 0x2A), Key(16, true, 0, 0x36), K, Two, Y}),
         SetKeys::Stage::Write,
         {160, 161, 75, 2},
         "161 Right Shift"},
        {"Left Alt, then Right Alt",
         {102, 100, 101, 2},
         Presses({Key(18), Key(18, true, EnhancedKey), K, Two, Y}),
         SetKeys::Stage::Write,
         {164, 165, 75, 2},
         "165 Right Alt"},
        {"Left Shift twice",
         {102, 100, 101, 2},
         Presses({Key(16, true, 0, 0x2A), Key(16, true, 0, 0x2A), L, K, Two, Y}),
         SetKeys::Stage::Write,
         {160, 76, 75, 2},
         "160 Left Shift is already used for turning right: press another key."},
        // A side after its shared code was kept: one press makes both read as down.
        {"Left Shift after a kept Shift",
         {16, 100, 101, 2},
         Presses({Enter, Key(16, true, 0, 0x2A), L, K, Two, Y}),
         SetKeys::Stage::Write,
         {16, 76, 75, 2},
         "is already used for turning right (the plugin sees the shared code as down while either the left or the "
         "right key is down): press another key."},
        {"5 is no step",
         {102, 100, 101, 2},
         Presses({J, L, K, Key('5'), Two, Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 2},
         "Press 1, 2, 3 or 4, or Enter to keep it, or Esc to stop."},
        {"the Windows keys, left and right, are refused",
         {102, 100, 101, 2},
         Presses({Key(91, true, EnhancedKey), Key(92, true, EnhancedKey), J, L, K, Two, Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 2},
         "The Windows keys open the Start menu, which takes the focus from the game: press another key."},
        {"a current Windows key is not kept by Enter",
         {91, 100, 101, 2},
         Presses({Enter, J, L, K, Two, Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 2},
         "The Windows keys open the Start menu, which takes the focus from the game: press another key."},
        {"the Menu key is refused",
         {102, 100, 101, 2},
         Presses({Key(93, true, EnhancedKey), J, L, K, Two, Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 2},
         "The Menu key opens a context menu, which takes the focus from the game: press another key."},
        {"the left and right mouse buttons are refused; middle and side buttons count",
         {102, 100, 101, 2},
         Presses({Mouse(0x1), Mouse(0x2), Mouse(0x4), Mouse(0x8), Mouse(0x10), Two, Y}),
         SetKeys::Stage::Write,
         {4, 5, 6, 2},
         "The left and right mouse buttons would act on every click"},
        {"Enter on a left or right mouse button keeps no key",
         {1, 2, 77, 2},
         Presses({Enter, J, Enter, L, Enter, Enter, Y}),
         SetKeys::Stage::Write,
         {74, 76, 77, 2},
         "There is no working key to keep (2): press a key."},
        {"a mouse button held while the mouse moves is one press",
         {102, 100, 101, 2},
         {Mouse(0x4), Mouse(0x4, 0x1), Mouse(0x4, MouseWheeled), Mouse(0xC), Mouse(0x4), Mouse(0), K, Key('K', false),
          Two, Key('2', false), Y},
         SetKeys::Stage::Write,
         {4, 5, 75, 2}},
        {"the Numpad with NumLock off is what the plugin then sees",
         {102, 100, 101, 2},
         Presses({Key(39), Key(37), Key(102, true, NumLockOn), Two, Y}),
         SetKeys::Stage::Write,
         {39, 37, 102, 2},
         "39 Right arrow That is Numpad 6 with NumLock off, or Right arrow: the plugin polls 39. With NumLock on, "
         "Numpad 6 sends 102."},
        {"auto-repeat is not a second press",
         {102, 100, 101, 2},
         {J, J, Key('J', false), L, Key('L', false), K, Key('K', false), Two, Key('2', false), Y},
         SetKeys::Stage::Write,
         {74, 76, 75, 2}},
        {"step keys on the Numpad, with NumLock on and off",
         {102, 100, 101, 2},
         Presses({J, L, K, Key('A'), Key(16), Key(35), Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 1},
         "Press 1, 2, 3 or 4, or Enter to keep it, or Esc to stop."},
        {"Numpad 3 for the step",
         {102, 100, 101, 0},
         Presses({J, L, K, Enter, Key(99), Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 3},
         "Press 1, 2, 3 or 4, or Esc to stop."},
        {"other keys at the question",
         {102, 100, 101, 2},
         Presses({J, L, K, Two, Key('Q'), Y}),
         SetKeys::Stage::Write,
         {74, 76, 75, 2},
         "Press Y to write them, or N or Esc to write nothing."},
    };
    for (const Case& c : cases) {
        SetKeys keys;
        std::copy(std::begin(c.current), std::end(c.current), keys.current);
        keys.path = "C:\\Games\\Example\\Data\\Plugins\\velbrook.ini";
        std::string text = SetKeysStart(keys);
        // With a start position of 0, rfind can match only at the very beginning, so this asks
        // that the output starts with the line naming the file, before any key is asked for.
        EXPECT_EQ(
            text.rfind("Sets the keys in C:\\Games\\Example\\Data\\Plugins\\velbrook.ini, beside velbrook.asi\n", 0),
            0u)
            << text;
        for (const ConsoleInput& input : c.pressed)
            text += SetKeysInput(keys, input);
        EXPECT_EQ(keys.stage, c.stage) << c.name << "\n" << text;
        // The chosen values matter only when they are to be written; after a cancel the stage
        // alone is checked.
        if (c.stage == SetKeys::Stage::Write) {
            EXPECT_EQ(std::vector<uint8_t>(std::begin(keys.chosen), std::end(keys.chosen)), c.chosen) << c.name;
        }
        const std::string flat = std::regex_replace(text, std::regex("\n +"), " ");
        EXPECT_NE(flat.find(c.says), std::string::npos) << c.name << ": wanted " << c.says << "\n" << text;
        EXPECT_NE(text.find("velbrook.ini"), std::string::npos) << c.name;
        // Uses the text as printed, not the flattened one, since the line width is what is
        // measured.
        std::istringstream lines(text);
        // size() counts bytes, so a letter outside ASCII in UTF-8 takes more than one of the 80.
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << c.name << ": " << line;
    }
}

// The file set is the one a plugin reads: beside a copy of the plugin, never where none would read it.
TEST(SetKeys, SetsTheFileBesideThePlugin)
{
    const auto copy = [](const char* path) { return PluginCopy{path, "1.1.0"}; };
    struct Case {
        const char* name;
        bool pluginHere;
        // Copies in the given folder are bare file names; those below it are full paths, from
        // which the folder has to be taken.
        std::vector<PluginCopy> here, below;
        // An empty folder means that no single folder could be settled on, and why then holds the
        // start of the reason.
        std::string folder, why = "";
    };
    // One folder must come out, however many copies it holds. Paths are compared without regard to
    // letter case: plugins and PLUGINS are one folder, returned in the spelling of the first copy.
    // With copies in plugins and scripts there is no choice to make for the user, so both are
    // named and none is returned.
    const Case cases[] = {
        {"the plugin in the folder given", true, {copy("velbrook.asi")}, {}, "C:\\Game"},
        {"a renamed copy in the folder given", false, {copy("velbrook-old.asi")}, {}, "C:\\Game"},
        {"the game folder, the plugin one folder down",
         false,
         {},
         {copy("C:\\Game\\plugins\\velbrook.asi")},
         "C:\\Game\\plugins"},
        {"the game folder, the plugin two folders down",
         false,
         {},
         {copy("C:\\Game\\Data\\asi\\velbrook.asi")},
         "C:\\Game\\Data\\asi"},
        {"two copies in one folder below",
         false,
         {},
         {copy("C:\\Game\\plugins\\velbrook.asi"), copy("C:\\Game\\PLUGINS\\velbrook - Copy.asi")},
         "C:\\Game\\plugins"},
        {"copies in two folders below: both named",
         false,
         {},
         {copy("C:\\Game\\plugins\\velbrook.asi"), copy("C:\\Game\\scripts\\velbrook.asi")},
         "",
         "copies of the plugin are in C:\\Game\\plugins, C:\\Game\\scripts: give the folder from which the engine "
         "loads its plugins"},
        {"no copy near: where the file must go",
         false,
         {},
         {},
         "",
         "no copy of velbrook.asi is in C:\\Game or the folders below it, so no plugin would read a velbrook.ini set "
         "here: velbrook.ini must go beside velbrook.asi"},
    };
    for (const Case& c : cases) {
        FolderFacts facts;
        facts.folder = "C:\\Game";
        facts.pluginPresent = c.pluginHere;
        facts.copies = c.here;
        facts.copiesBelow = c.below;
        std::string why;
        EXPECT_EQ(SetKeysFolder(facts, why), c.folder) << c.name;
        // Only the beginning is compared, so the message may go on after the expected part.
        EXPECT_EQ(why.substr(0, c.why.size()), c.why) << c.name;
        // Needed beside the prefix check, which passes for any message when the expected one is
        // empty: where a folder is found, the reason must stay empty.
        EXPECT_EQ(why.empty(), c.why.empty()) << c.name << ": " << why;
    }
}

// Only a change is written: keys kept as they are leave the file, and its backup, alone.
TEST(SetKeys, NothingChangedIsNothingToWrite)
{
    SetKeys keys;
    // The third value, 77, is the code of M, so pressing M below picks what moveto already has.
    const uint8_t now[ControlSettingCount] = {68, 65, 77, 3};
    std::copy(std::begin(now), std::end(now), keys.current);
    SetKeysStart(keys);
    const ConsoleInput Enter = Key(13);
    // Four answers and the confirmation: right and left kept with Enter, moveto answered by a real
    // key press, the step kept.
    for (const ConsoleInput& input : Presses({Enter, Enter, Key('M'), Enter, Key('Y')}))
        SetKeysInput(keys, input);
    ASSERT_EQ(keys.stage, SetKeys::Stage::Write);
    // The comparison is by value, not by how the prompt was answered: a pressed key equal to the
    // current one counts as unchanged, just as Enter does.
    EXPECT_EQ(UnchangedSettings(keys), AllSettings) << "M is the key moveto has: no change";
    keys.chosen[LeftSetting] = 76;
    // Changing left clears its bit and no other, which gives the form of mask that the edit takes
    // as its settings to keep.
    EXPECT_EQ(UnchangedSettings(keys), AllSettings & ~(1u << LeftSetting));
}

TEST(SetKeys, TheDoubleClickOffersItWhereAKeyIsDeadOrDoubtful)
{
    // Builds a report from the parts passed in, one row per setting in setting order. The verdict
    // and the finding are set directly, so a case can combine them freely without going through a
    // real check of a file.
    const auto report = [](std::vector<uint8_t> uses, Verdict verdict, Severity severity, const char* subject) {
        Report r;
        r.pluginHere = true;
        r.verdict = verdict;
        for (int s = 0; s < ControlSettingCount; ++s) {
            SettingRow row;
            row.key = ControlSettingKeys[s];
            row.uses = uses[static_cast<size_t>(s)];
            r.rows.push_back(row);
        }
        // A null subject would leave the report without findings.
        if (subject != nullptr)
            r.findings.push_back({"test.finding", severity, subject, "text", {}});
        return r;
    };
    // The first two must make no offer: all four values work and the verdict is AsWritten, with a
    // note about the keys or a warning whose subject is not a setting.
    EXPECT_FALSE(OffersSetKeys(report({74, 76, 75, 2}, Verdict::AsWritten, Severity::Note, "keys")));
    EXPECT_FALSE(OffersSetKeys(report({74, 76, 75, 2}, Verdict::AsWritten, Severity::Warning, "running")));
    EXPECT_TRUE(OffersSetKeys(report({0, 0, 0, 0}, Verdict::NoSettings, Severity::Error, "file")));
    // A key of 0 is dead, and in the next case 9 is outside the steps 1 to 4.
    EXPECT_TRUE(OffersSetKeys(report({74, 0, 75, 2}, Verdict::Errors, Severity::Error, "left")));
    EXPECT_TRUE(OffersSetKeys(report({74, 76, 75, 9}, Verdict::Errors, Severity::Error, "sensitivity")));
    // A warning is enough when it concerns a key setting: 27 is Esc, a code that works but is a
    // doubtful choice.
    EXPECT_TRUE(OffersSetKeys(report({27, 76, 75, 2}, Verdict::Warnings, Severity::Warning, "right")));
    // The same values, verdict and finding as the "file" case that got the offer; only pluginHere
    // differs, so that flag alone turns the answer.
    Report elsewhere = report({0, 0, 0, 0}, Verdict::NoSettings, Severity::Error, "file");
    elsewhere.pluginHere = false;
    EXPECT_FALSE(OffersSetKeys(elsewhere)) << "no plugin here reads what it would write";
}

}  // namespace

// The read-back is the judge: a file that reads otherwise than chosen is put back, and the message says
// whether that worked. The reader model here is a table, so the edit and the reader can be made to differ.
TEST(SetKeys, AReadBackThatDiffersPutsTheOldFileBack)
{
    struct Case {
        const char* name;
        // Wider than the byte that was chosen, because the reader can return a larger number. Only
        // the low 8 bits count: 259 is 256 + 3 and matches a chosen 3.
        uint32_t readBack[ControlSettingCount];
        bool restoreWorks;
        int restores;      // how often the old file is put back
        const char* says;  // in the message, or "" for none
    };
    // The message names the setting that differs with both values, read and chosen. If the old
    // file could not be put back, it gives the path of the backup instead, so that the user can
    // still find the old settings.
    const Case cases[] = {
        {"as_chosen", {74, 76, 75, 3}, true, 0, ""},
        {"the_low_8_bits_as_chosen", {74, 76, 75, 259}, true, 0, ""},
        {"left_differs", {74, 65, 75, 3}, true, 1, "(left is 65, not 76): the old file is back in place"},
        {"only_the_turn_step_differs",
         {74, 76, 75, 2},
         true,
         1,
         "(sensitivity is 2, not 3): the old file is back in place"},
        {"put_back_fails", {74, 76, 0, 3}, false, 1, "(moveto is 0, not 75): the old file is C:\\g\\velbrook.ini.bak"},
    };
    for (const Case& c : cases) {
        SetKeys keys;
        const uint8_t chosen[ControlSettingCount] = {74, 76, 75, 3};
        std::copy(std::begin(chosen), std::end(chosen), keys.chosen);
        int restores = 0;
        // The restore step is passed in as a callback, so the test can count the calls and decide
        // the outcome without touching a file.
        const std::string said = CheckReadBack(
            keys, c.readBack,
            [&] {
                ++restores;
                return c.restoreWorks;
            },
            "C:\\g\\velbrook.ini.bak");
        // Exactly one attempt when a value differs, also when that attempt fails, and none when
        // all values match.
        EXPECT_EQ(restores, c.restores) << c.name;
        // The empty case needs its own comparison: find("") succeeds in any text, so it would let
        // an unwanted message pass.
        if (*c.says == '\0')
            EXPECT_EQ(said, "") << c.name;
        else
            EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
}
