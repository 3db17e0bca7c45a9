// The key test's reading of console input records: which records show a key, and the lines they show.
#include <gtest/gtest.h>

#include "check/print/key_echo.h"
#include "console_records.h"

namespace {

// Replays console input records through KeyEchoLines and compares the text it returns with what a
// user should see. Row and WithSettings build a KeyEcho holding a small set of settings, so that a
// pressed key can be matched to the setting using its code. The KeyEcho carries state from one
// record to the next, such as which keys are down and whether Esc has ended the test, so records
// must be passed in order to the same object.
SettingRow Row(const char* key, uint8_t uses, const char* does)
{
    SettingRow row;
    row.key = key;
    row.uses = uses;
    row.does = does;
    return row;
}

// Settings that use Numpad 6, J, the Right arrow and the side button: right=102, left=74, moveto=39.
KeyEcho WithSettings()
{
    KeyEcho test;
    // The codes tie these rows to the cases below: 102 is Numpad 6 with NumLock on, 74 is J and 5
    // is the first side button. sensitivity holds 2, the right mouse button's code, yet no setting
    // line is expected under that button.
    test.settings = {Row("right", 102, "turns right while held"), Row("left", 74, "turns left while held"),
                     Row("moveto", 5, "moves to the player once; again after a turn"), Row("sensitivity", 2, "")};
    return test;
}

// One key code can come from different keys, and the cases pin what tells them apart. Code 39
// without EnhancedKey is Numpad 6, with it the arrow key. Code 16 is the left Shift with scan code
// 0x2A and the right one with 0x36. Both Ctrl keys have scan code 0x1D, so there the side has to
// come from the record's flags.
TEST(KeyEcho, ShowsEachKeyPressedWithTheSettingItDrives)
{
    struct Case {
        const char* name;
        std::vector<ConsoleInput> records;
        std::string lines;
    };
    // Mouse records give the buttons down at that moment, so a press is a bit that the record
    // before lacked. In the mouse case 0x8 shows code 5, the move with 0x8 still down shows
    // nothing, and 0x8 | 0x1 shows only code 1.
    const Case cases[] = {
        {"a key that a setting uses",
         {Key(102, true, NumLockOn), Key(102, false, NumLockOn)},
         "  102  0x66  Numpad 6 (NumLock on)\n             right: turns right while held\n"},
        {"a key that no setting uses", {Key(116, true)}, "  116  0x74  F5\n"},
        // A layout key named by the character its record carries, upper-cased, with the US label beside it.
        {"the key labelled \xC3\x96 on a German keyboard",
         {Typed(192, 0x27, 0xF6)},
         "  192  0xC0  \xC3\x96 (this keyboard; ` ~ on a US one)\n"},
        {"the key labelled \xC3\x9C",
         {Typed(186, 0x1A, 0xFC)},
         "  186  0xBA  \xC3\x9C (this keyboard; ; : on a US one)\n"},
        {"a layout key whose record has no character keeps the US name",
         {Typed(192, 0x29, 0)},
         "  192  0xC0  ` ~ (US layout)\n"},
        // A character typed with Ctrl or AltGr held is not what the key's cap shows.
        {"with Ctrl held the character is not the label",
         {Typed(192, 0x27, 0xF6, LeftCtrlPressed)},
         "  192  0xC0  ` ~ (US layout)\n"},
        {"with AltGr held the character is not the label",
         {Typed(219, 0x0C, '\\', RightAltPressed | LeftCtrlPressed)},
         "  219  0xDB  [ { (US layout)\n"},
        {"a letter keeps its name", {Typed('Z', 0x15, 'z')}, "   90  0x5A  Z\n"},
        {"a release, and the auto-repeat of a held key, show nothing",
         {Key(74, true), Key(74, true), Key(74, true), Key(74, false)},
         "   74  0x4A  J\n             left: turns left while held\n"},
        {"pressed again after its release",
         {Key(116, true), Key(116, false), Key(116, true)},
         "  116  0x74  F5\n  116  0x74  F5\n"},
        {"the Numpad with NumLock off sends a navigation code",
         {Key(39, true)},
         "   39  0x27  Right arrow\n"
         "             Numpad 6 with NumLock off (or Shift held): the plugin sees 39,\n"
         "             Right arrow; with NumLock on it is 102.\n"
         "             right uses 102, which this key sends only with NumLock on.\n"},
        {"Numpad 6 with NumLock on and Shift held",
         {Key(39, true, NumLockOn | 0x10)},
         "   39  0x27  Right arrow\n"
         "             Numpad 6 with NumLock off (or Shift held): the plugin sees 39,\n"
         "             Right arrow; with NumLock on it is 102.\n"
         "             right uses 102, which this key sends only with NumLock on.\n"},
        {"the arrow key itself is enhanced", {Key(39, true, EnhancedKey)}, "   39  0x27  Right arrow\n"},
        {"Numpad 5 with NumLock off is Clear",
         {Key(12, true)},
         "   12  0x0C  Clear (Numpad 5, NumLock off)\n"
         "             Numpad 5 with NumLock off (or Shift held): the plugin sees 12,\n"
         "             Clear; with NumLock on it is 101.\n"},
        {"the left Shift, by its scan code",
         {Key(16, true, 0x10, 0x2A)},
         "   16  0x10  Shift\n             Left Shift: the plugin sees it both as 16 (Shift) and as 160 (Left\n"
         "             Shift).\n"},
        {"the right Shift",
         {Key(16, true, 0x10, 0x36)},
         "   16  0x10  Shift\n             Right Shift: the plugin sees it both as 16 (Shift) and as 161\n"
         "             (Right Shift).\n"},
        {"the right Ctrl",
         {Key(17, true, RightCtrlPressed | EnhancedKey, 0x1D)},
         "   17  0x11  Ctrl\n             Right Ctrl: the plugin sees it both as 17 (Ctrl) and as 163 (Right\n"
         "             Ctrl).\n"},
        {"the left Alt",
         {Key(18, true, 0x2, 0x38)},
         "   18  0x12  Alt\n             Left Alt: the plugin sees it both as 18 (Alt) and as 164 (Left\n"
         "             Alt).\n"},
        {"Ctrl+C is a key like any other",
         {Key(17, true, 0x8, 0x1D), Key(67, true, 0x8, 0x2E)},
         "   17  0x11  Ctrl\n             Left Ctrl: the plugin sees it both as 17 (Ctrl) and as 162 (Left\n"
         "             Ctrl).\n   67  0x43  C\n"},
        {"mouse buttons by their changes; moves and the wheel show nothing",
         {Mouse(0, 0x1), Mouse(0x8), Mouse(0x8, 0x1), Mouse(0x8 | 0x1), Mouse(0), Mouse(0x00780000, MouseWheeled),
          Mouse(0x2), Mouse(0x4), Mouse(0x10)},
         "    5  0x05  Mouse side button 1 (back)\n             moveto: moves to the player once; again after a turn\n"
         "    1  0x01  Left mouse button\n    2  0x02  Right mouse button\n    4  0x04  Middle mouse button\n"
         "    6  0x06  Mouse side button 2 (forward)\n"},
        {"Esc ends it, and nothing after",
         {Key(74, true), Key(27, true), Key(116, true)},
         "   74  0x4A  J\n             left: turns left while held\nEsc (27) ends the key test: 1 key shown.\n"},
    };
    for (const Case& c : cases) {
        // A new KeyEcho for each case, or a key left down or an Esc in one case would silence keys
        // in the next.
        KeyEcho test = WithSettings();
        std::string lines;
        for (const ConsoleInput& record : c.records)
            lines += KeyEchoLines(test, record);
        // The output of all records is compared as one text, so a record that should show nothing
        // must add an empty string.
        EXPECT_EQ(lines, c.lines) << c.name;
        // Steps from one line end to the next; this relies on the text ending in a line end.
        for (size_t start = 0, end; start < lines.size(); start = end + 1) {
            end = lines.find('\n', start);
            // The width is counted in bytes without the line end, so a two-byte letter such as Ö
            // takes 2 of the 80.
            EXPECT_LE(end - start, 80u) << c.name;
        }
    }
}

TEST(KeyEcho, EscEndsItWithASummary)
{
    KeyEcho test = WithSettings();
    // With no key shown before it, Esc is not counted itself and the summary takes the plural, "0
    // keys"; the last case of the table above covers "1 key".
    EXPECT_EQ(KeyEchoLines(test, Key(27, true)), "Esc (27) ends the key test: 0 keys shown.\n");
    EXPECT_TRUE(test.ended);
    EXPECT_EQ(KeyEchoHeader(), "press keys to see their codes; Esc ends\n");
}

}  // namespace
