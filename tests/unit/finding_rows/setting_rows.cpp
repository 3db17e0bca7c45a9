// The findings of one setting's line: how the reader reads it, what its code does, and where it went.
#include "finding_rows.h"

// Builds the table of test cases for the lines of velbrook.ini itself, from a setting that is
// absent or misspelt to a value that reads as something else than the user meant. Most rows need
// only a settings text, so the text is the input and the finding with its wording is the result. A
// few also edit the FolderFacts, where the outcome hangs on the keyboard layout, the plugin's name
// or a look-alike file. Several rows would fit two findings and fix which one wins. Rows for sound
// input name no finding and instead list words that must not turn up.
std::vector<FindingCase> SettingRows()
{
    // Worked numbers behind the rows: a value keeps its low 8 bits, so 260 becomes 4, 300 becomes
    // 44, 333 becomes 77, -188 becomes 68, -1 becomes 255, and 4294967364, which is 2^32 + 68,
    // becomes 68. 0x4A, 0o112 and 0b1001010 are all 74; 66 read as hexadecimal is 102. String
    // literals such as "\xC2\xA0" "102" are split on purpose: a hexadecimal escape takes in as
    // many hexadecimal digits as follow, so joined they would form one escape that is too large.
    // Messages quote positions in the text, so lines added to a shared piece such as Good shift
    // the expected numbers.
    return {
        // The rule tables' order: hexadecimal throughout before the hint; under another section before the
        // commented-out line; and hexadecimal throughout only within one group of keys.
        {.name = "hexadecimal_throughout_before_the_hint",
         .check = "setting-right",
         .finding = "setting.hexadecimal-throughout",
         .ini = "[main]\r\nright=66\r\nleft=64\r\nmoveto=101\r\nsensitivity=2\r\n",
         .severity = Severity::Warning,
         .says = "right=66 is 66 (B), but left=64 names a key only in Microsoft's list of key codes, which is in "
                 "hexadecimal",
         .status = 2},
        {.name = "under_another_section_before_commented_out",
         .check = "setting-right",
         .finding = "setting.under-another-section",
         .ini = "[main]\r\n;right=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n[other]\r\nright=70\r\n",
         .severity = Severity::Error,
         .says = "right=70 on line 7 is under [other] (line 6), not under [main]"},
        {.name = "hexadecimal_throughout_within_one_group",
         .check = "setting-left",
         .finding = "setting.no-key",
         .ini = "[main]\r\nright=70\r\nleft=64\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "no key sends code 64",
         .never = "112 in decimal"},
        {.name = "a_windows_key",
         .check = "setting-right",
         .finding = "setting.takes-the-focus",
         .ini = WithRight("91"),
         .severity = Severity::Warning,
         .says = "a Windows key: pressing it opens the Start menu, which takes the focus from the game, so the "
                 "plugin's key "
                 "stops working until you click back into the game. Fix: write right=74 (J)"},
        {.name = "the_right_windows_key",
         .check = "setting-right",
         .finding = "setting.takes-the-focus",
         .ini = WithRight("92"),
         .severity = Severity::Warning,
         .says = "right is 92 (Right Windows key), a Windows key: pressing it opens the Start menu, which takes the "
                 "focus from the game, so the plugin's key stops working until you click back into the game. Fix: "
                 "write right=74 (J)"},
        {.name = "the_menu_key",
         .check = "setting-left",
         .finding = "setting.takes-the-focus",
         .ini = "[main]\r\nright=68\r\nleft=93\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Warning,
         .says = "the Menu key: pressing it opens a context menu, which takes the focus from the game"},
        // The reader takes a line of the key without '=' as the key with no value, and reads no later line.
        {.name = "key_line_without_equals_before_its_value",
         .check = "setting-left",
         .finding = "setting.no-value",
         .ini = "[main]\r\nright=68\r\nleft\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "left= on line 3 has no '=': the plugin reads 0"},
        // Where a setting went.
        {.name = "sensitivity_missing",
         .check = "setting-sensitivity",
         .finding = "setting.not-set",
         .ini = "[main]\r\n" + Three,
         .severity = Severity::Error,
         .says = "sensitivity is not set. Its step is 0, so the turn keys send nothing"},
        {.name = "key_missing",
         .check = "setting-right",
         .finding = "setting.not-set",
         .ini = "[main]\r\n" + LeftAndMove + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "right is not set. The plugin uses 0 for right, which no key sends, so it never turns right. Fix: add "
                 "right=74 (J) or another key's code"},
        {.name = "key_missing_where_the_example_key_is_taken",
         .check = "setting-right",
         .finding = "setting.not-set",
         .ini = "[main]\r\nleft=102\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "Fix: add right=74 (J)"},
        {.name = "key_misspelt",
         .check = "setting-right",
         .finding = "setting.misspelt",
         .ini = "[main]\r\nrigth=74\r\n" + LeftAndMove + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says =
             "right is not set: line 2 has the name \"rigth\", which the plugin does not read. The plugin uses 0 for "
             "right, "
             "which no key sends, so it never turns right. Fix: rename rigth to right, keeping its value: right=74."},
        {.name = "key_misspelt_with_a_hexadecimal_value",
         .check = "setting-right",
         .finding = "setting.misspelt",
         .ini = "[main]\r\nrigth=0x4A\r\n" + LeftAndMove + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "Fix: rename rigth to right, keeping its value: right=74."},
        {.name = "key_in_a_longer_name",
         .check = "setting-right",
         .finding = "setting.misspelt",
         .ini = "[main]\r\nturnright=74\r\n" + LeftAndMove + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "Fix: rename turnright to right, keeping its value: right=74.",
         .never = "remove"},
        {.name = "key_in_a_second_main",
         .check = "setting-sensitivity",
         .finding = "setting.under-a-second-main",
         .ini = "[main]\r\n" + Three + "[main]\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "sensitivity=2 on line 6 is under a second [main] (line 5): Windows reads only the first [main], on "
                 "line 1. "
                 "Its step is 0"},
        {.name = "key_in_another_section",
         .check = "setting-sensitivity",
         .finding = "setting.under-another-section",
         .ini = "[main]\r\n" + Three + "[other]\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "sensitivity=2 on line 6 is under [other] (line 5), not under [main]: the plugin does not read it"},
        // What a value reads as.
        {.name = "hex_prefix_is_fine",
         .check = "",
         .finding = "",
         .ini = WithRight("0x44"),
         .severity = Severity::Note,
         .says = "",
         .never = "decimal"},
        {.name = "trailing_comment_is_fine",
         .check = "",
         .finding = "",
         .ini = WithRight("68 ; the D key"),
         .severity = Severity::Note,
         .says = "",
         .never = "ignores"},
        {.name = "section_and_key_in_any_case",
         .check = "",
         .finding = "",
         .ini = "[MAIN]\r\nRIGHT=68\r\nLeft=65\r\nmoveto=77\r\nSensitivity=2\r\n",
         .severity = Severity::Note,
         .says = ""},
        {.name = "digits_then_letters",
         .check = "setting-right",
         .finding = "setting.rest-ignored",
         .ini = WithRight("68xyz"),
         .severity = Severity::Note,
         .says = "right=68xyz on line 2: Windows reads the number at its start, 68, and ignores the rest (\"xyz\")."},
        {.name = "key_name_as_value",
         .check = "setting-left",
         .finding = "setting.key-name",
         .ini = "[main]\r\nright=68\r\nleft=J\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "left=J on line 3 is a key's name, not its code: the plugin reads 0, which no key sends, so it never "
                 "turns "
                 "left. Fix: write left=74 (J)."},
        {.name = "numpad_name_as_value",
         .check = "setting-right",
         .finding = "setting.key-name",
         .ini = WithRight("Numpad6"),
         .severity = Severity::Error,
         .says = "Fix: write right=102 (Numpad 6, NumLock on)."},
        {.name = "not_a_number",
         .check = "setting-right",
         .finding = "setting.not-a-number",
         .ini = WithRight("abc"),
         .severity = Severity::Error,
         .says = "right=abc on line 2 is not a number: the plugin reads 0"},
        {.name = "empty_value",
         .check = "setting-right",
         .finding = "setting.no-value",
         .ini = WithRight(""),
         .severity = Severity::Error,
         .says = "right= on line 2 has no value: the plugin reads 0"},
        {.name = "narrowed_large",
         .check = "setting-sensitivity",
         .finding = "setting.step-out-of-range",
         .ini = WithSensitivity("260"),
         .severity = Severity::Warning,
         .says = "sensitivity=260 on line 5 is more than 255: the plugin keeps only the low 8 bits of the number "
                 "Windows reads, so "
                 "it uses 4, a turn step of 400. Fix: write sensitivity=4 if that is the step you mean."},
        {.name = "narrowed_negative",
         .check = "setting-right",
         .finding = "setting.out-of-range",
         .ini = WithRight("-188"),
         .severity = Severity::Warning,
         .says = "right=-188 on line 2 is negative: the plugin keeps only the low 8 bits of the number Windows reads, "
                 "so it uses "
                 "68 (D). Fix: write right=68 if that is the key you mean."},
        {.name = "narrowed_beyond_32_bits",
         .check = "setting-right",
         .finding = "setting.out-of-range",
         .ini = WithRight("4294967364"),
         .severity = Severity::Warning,
         .says = "uses 68 (D)"},
        {.name = "negative_to_no_key",
         .check = "setting-right",
         .finding = "setting.no-key",
         .ini = WithRight("-1"),
         .severity = Severity::Error,
         .says = "uses 255 (no key): no key sends code 255, so the plugin never turns right. Fix: write right=74",
         .never = "right=255"},
        {.name = "sensitivity_narrowed_to_no_turn",
         .check = "setting-sensitivity",
         .finding = "setting.step-turns-nothing",
         .ini = WithSensitivity("300"),
         .severity = Severity::Error,
         .says = "so it uses 44: only 1 to 4 turn (by 100 to 400)",
         .never = "sensitivity=44"},
        {.name = "sensitivity_out_of_range",
         .check = "setting-sensitivity",
         .finding = "setting.step-turns-nothing",
         .ini = WithSensitivity("5"),
         .severity = Severity::Error,
         .says = "sensitivity is 5: only 1 to 4 turn"},
        {.name = "code_zero",
         .check = "setting-right",
         .finding = "setting.no-key",
         .ini = WithRight("0"),
         .severity = Severity::Error,
         .says = "right is 0 (no key): no key sends code 0"},
        {.name = "thirty_zeros",
         .check = "setting-right",
         .finding = "setting.no-key",
         .ini = WithRight(std::string(30, '0')),
         .severity = Severity::Error,
         .says = "Fix: write right=74",
         .never = "right=0"},
        {.name = "unassigned_code",
         .check = "setting-right",
         .finding = "setting.no-key",
         .ini = WithRight("7"),
         .severity = Severity::Error,
         .says = "right is 7 (no key): no key sends code 7"},
        // Microsoft's hexadecimal list, for every key.
        {.name = "hex_list_code_that_no_key_sends",
         .check = "setting-right",
         .finding = "setting.no-key",
         .ini = WithRight("60"),
         .severity = Severity::Error,
         .says = "there 60 is Numpad 0, NumLock on, 96 in decimal. Fix: write right=96."},
        {.name = "hex_list_arrow_read_as_esc",
         .check = "setting-right",
         .finding = "setting.unusual-key",
         .ini = WithRight("27"),
         .severity = Severity::Warning,
         .says =
             "right is 27 (Esc), the key that games keep for their menu. If you took 27 from Microsoft's list of key "
             "codes, that list is in hexadecimal: there 27 is Right arrow, 39 in decimal. Fix: write right=39 if that "
             "is the key you mean."},
        {.name = "hex_list_arrows_and_home",
         .check = "setting-moveto",
         .finding = "setting.unusual-key",
         .ini = "[main]\r\nright=27\r\nleft=25\r\nmoveto=24\r\nsensitivity=2\r\n",
         .severity = Severity::Warning,
         .says = "there 24 is Home, 36 in decimal. Fix: write moveto=36"},
        {.name = "hex_letters_without_prefix",
         .check = "setting-right",
         .finding = "setting.hexadecimal-letters",
         .ini = WithRight("4A"),
         .severity = Severity::Warning,
         .says = "right=4A on line 2 reads as its leading digits only, 4 (Middle mouse button). If 4A is hexadecimal, "
                 "as in "
                 "Microsoft's list of key codes, it is J, 74 in decimal. Fix: write right=74."},
        {.name = "hex_list_decimal_is_an_everyday_key",
         .check = "setting-right",
         .finding = "setting.hexadecimal-hint",
         .ini = "[main]\r\nright=66\r\nleft=100\r\nmoveto=101\r\nsensitivity=2\r\n",
         .severity = Severity::Note,
         .says = "right=66 is 66 (B). If you took 66 from Microsoft's list of key codes, that list is in hexadecimal: "
                 "there "
                 "66 is Numpad 6, NumLock on, 102 in decimal."},
        // Keys that act, but not as meant.
        {.name = "left_mouse_button",
         .check = "setting-moveto",
         .finding = "setting.every-click",
         .ini = "[main]\r\nright=68\r\nleft=65\r\nmoveto=1\r\nsensitivity=2\r\n",
         .severity = Severity::Warning,
         .says = "moveto is 1 (Left mouse button): the plugin moves to the player on every click of it"},
        {.name = "duplicate_key",
         .check = "setting-right",
         .finding = "setting.set-twice",
         .ini = Good + "right=70\r\n",
         .severity = Severity::Warning,
         .says = "right is set on more than one line (lines 2, 6): Windows uses the first one, right=68. Fix: remove "
                 "line 6."},
        {.name = "renamed_plugin",
         .check = "",
         .finding = "",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // A user may rename the plugin, and the report must then speak of vb.asi; .never
                 // catches a message that has velbrook.asi written into it. The settings are
                 // sound, so no finding is expected for the new name alone. The fact for the name
                 // is changed together with the list of copies below, so that the two describe the
                 // same folder. Were only one of them changed, the facts would speak of a plugin
                 // under one name and a copy under another.
                 f.pluginName = "vb.asi";
                 // The renamed file stays in the list of copies, as its one entry, so it still
                 // counts as the plugin although its name no longer says so. Compare other.asi in
                 // the placement rows: that file is held in foreignPlugin, and its message says
                 // that neither version information nor name marks it as velbrook. Here the entry
                 // carries a version beside the name. With a single entry there is also nothing
                 // for the finding about several copies, which would list two names or more.
                 f.copies = {{"vb.asi", "1.1.0"}};
             },
         .severity = Severity::Note,
         .says = "",
         .never = "velbrook.asi"},
        {.name = "dead_key_where_moveto_has_the_example_key",
         .check = "setting-right",
         .finding = "setting.no-key",
         .ini = "[main]\r\nright=0\r\nleft=65\r\nmoveto=102\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "Fix: write right=74 (J) or another key's code"},
        {.name = "three_digits_get_no_hexadecimal_hint",
         .check = "setting-right",
         .finding = "setting.no-key",
         .ini = WithRight("255"),
         .severity = Severity::Error,
         .says = "right is 255 (no key): no key sends code 255",
         .never = "Microsoft's list"},
        // AltGr sends Left Ctrl and Right Alt: Right Ctrl and Left Alt stay up.
        {.name = "right_ctrl_and_left_alt_are_apart_from_altgr",
         .check = "",
         .finding = "",
         .ini = "[main]\r\nright=163\r\nleft=164\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Note,
         .says = "",
         .never = "AltGr"},
        // The two sides are two keys; the fix for a key's name never offers the shared code of a side in use.
        {.name = "two_sides_of_shift_are_two_keys",
         .check = "",
         .finding = "",
         .ini = "[main]\r\nright=161\r\nleft=160\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Note,
         .says = "",
         .never = "both"},
        {.name = "a_name_whose_code_a_used_side_sends_too",
         .check = "setting-left",
         .finding = "setting.key-name-taken",
         .ini = "[main]\r\nright=160\r\nleft=Shift\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says =
             "left=Shift on line 3 is a key's name, not its code: the plugin reads 0, which no key sends, so it never "
             "turns left. Shift is 16, which right already uses.",
         .never = "left=16"},
        // A fix keeps the number the user meant.
        {.name = "hexadecimal_with_a_capital_x",
         .check = "setting-right",
         .finding = "setting.other-notation",
         .ini = WithRight("0X4A"),
         .severity = Severity::Error,
         .says = "right=0X4A on line 2 has a capital X, and Windows reads a hexadecimal number only after a small x "
                 "(0x): the "
                 "plugin reads 0, which no key sends, so it never turns right. Fix: write right=74."},
        {.name = "full_width_digits",
         .check = "setting-right",
         .finding = "setting.other-notation",
         .ini = WithRight("\xEF\xBC\x97\xEF\xBC\x94"),
         .severity = Severity::Error,
         .says =
             "is written in full-width digits, which Windows does not read: the plugin reads 0, which no key sends, "
             "so it never turns right. Fix: write right=74."},
        // Numbers copied from a web page or a chat keep their number.
        {.name = "a_no_break_space_before_the_number",
         .check = "setting-right",
         .finding = "setting.other-notation",
         .ini = WithRight("\xC2\xA0"
                          "102"),
         .severity = Severity::Error,
         .says =
             "right=\xC2\xA0"
             "102 on line 2 has a character around its digits that Windows does not accept (a no-break space "
             "or a typographic quote, as copied text has): the plugin reads 0, which no key sends, so it never turns "
             "right. Fix: write right=102."},
        {.name = "curly_quotes_around_the_number",
         .check = "setting-right",
         .finding = "setting.other-notation",
         .ini = WithRight("\xE2\x80\x9C"
                          "102\xE2\x80\x9D"),
         .severity = Severity::Error,
         .says = "(a no-break space or a typographic quote, as copied text has): the plugin reads 0, which no "
                 "key sends, so it never turns right. Fix: write right=102."},
        {.name = "arabic_indic_digits",
         .check = "setting-right",
         .finding = "setting.other-notation",
         .ini = WithRight("\xD9\xA1\xD9\xA0\xD9\xA2"),
         .severity = Severity::Error,
         .says =
             "is written in digits that Windows does not read (only 0 to 9 count): the plugin reads 0, which no key "
             "sends, "
             "so it never turns right. Fix: write right=102."},
        {.name = "a_full_width_equals_sign",
         .check = "setting-right",
         .finding = "setting.without-equals",
         .ini = "[main]\r\nright\xEF\xBC\x9D"
                "102\r\n" +
             LeftAndMove + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says =
             "has no '=', so the plugin does not read it. The plugin uses 0 for right, which no key sends, so it never "
             "turns right. Fix: write right=102 in place of line 2."},
        {.name = "a_key_name_as_a_user_writes_it",
         .check = "setting-right",
         .finding = "setting.key-name",
         .ini = WithRight("Arrow Right"),
         .severity = Severity::Error,
         .says =
             "right=Arrow Right on line 2 is a key's name, not its code: the plugin reads 0, which no key sends, so it "
             "never turns right. Fix: write right=39 (Right arrow)."},
        {.name = "an_arrow_character",
         .check = "setting-right",
         .finding = "setting.key-name",
         .ini = WithRight("\xE2\x86\x92"),
         .severity = Severity::Error,
         .says = "Fix: write right=39 (Right arrow)."},
        {.name = "keypad_6",
         .check = "setting-right",
         .finding = "setting.key-name",
         .ini = WithRight("Keypad 6"),
         .severity = Severity::Error,
         .says = "Fix: write right=102 (Numpad 6, NumLock on)."},
        // A character as the value, read in the user's layout (the platform's VkKeyScan, a fact here).
        {.name = "a_character_typed_on_this_keyboard",
         .check = "setting-right",
         .finding = "setting.typed-character",
         .ini = WithRight("\xC3\x96"),
         .change = German("\xC3\x96", 186),
         .severity = Severity::Error,
         .says =
             "right=\xC3\x96 on line 2 is a character, not a key's code: the plugin reads 0, which no key sends, so it "
             "never turns right. On this keyboard \xC3\x96 is typed on the key \xC3\x96 (this keyboard; ; : on a US "
             "one), code 186. Fix: write right=186."},
        {.name = "a_character_typed_with_altgr",
         .check = "setting-right",
         .finding = "setting.typed-character",
         .ini = WithRight("@"),
         .change = German("@", 81 | 6 << 8),
         .severity = Severity::Error,
         .says = "On this keyboard @ is typed with AltGr on the key Q, code 81: the plugin checks only that key, "
                 "whether or not AltGr is held. Fix: write "
                 "right=81."},
        // Typed in the US layout with the Russian one installed beside it: the letter is that layout's.
        {.name = "a_letter_of_another_installed_layout",
         .check = "setting-right",
         .finding = "setting.typed-character",
         .ini = WithRight("\xD0\xB6"),
         .change =
             [](FolderFacts& f) {
                 // One blank label for each key code from 0 to 255, so a code can index the list
                 // directly. With no label for 186 the message falls back on the US name, "the key
                 // ; :"; in the German row the same code has a label and reads "(this keyboard; ;
                 // : on a US one)". The numbers given to German follow VkKeyScan: the low byte is
                 // the key, the high byte the shift state, and -1 means that no key types the
                 // character. So 81 | 6 << 8 is 1617, key 81 with Ctrl (2) and Alt (4), which
                 // together are AltGr.
                 f.keyLabels.assign(256, {});
                 // An entry holds the character, the key's code and the name of the layout that
                 // types it. The character must be the same UTF-8 bytes as the value in the row's
                 // text, \xD0\xB6, or the two would not match. The layout's name leads to the
                 // other wording: the layout in use does not type the letter, but Russian
                 // (Russia), also installed, does. The fix is still a plain code, 186, because the
                 // plugin checks a key code and not a character, whichever layout is active. 186
                 // carries no shift state, so AltGr is not mentioned.
                 f.typedKeys = {{"\xD0\xB6", 186, "Russian (Russia)"}};
             },
         .severity = Severity::Error,
         .says = "The keyboard layout in use does not type \xD0\xB6, but the layout Russian (Russia), also "
                 "installed, types it on the key ; :, code 186: the plugin checks that key whichever layout is in "
                 "use. Fix: write right=186."},
        {.name = "a_character_no_key_of_this_keyboard_types",
         .check = "setting-right",
         .finding = "setting.not-a-number",
         .ini = WithRight("\xC2\xA4"),
         .change = German("\xC2\xA4", -1),
         .severity = Severity::Error,
         .says =
             "is not a number: the plugin reads 0, which no key sends, so it never turns right. Fix: press the key in "
             "velbrook-check --set-keys (S after a double click), or write right=74"},
        // Hexadecimal without 0x throughout a file: 64 is no key, so 66 and 65 are most likely Numpad keys too.
        {.name = "hexadecimal_throughout_the_file",
         .check = "setting-right",
         .finding = "setting.hexadecimal-throughout",
         .ini = "[main]\r\nright=66\r\nleft=64\r\nmoveto=65\r\nsensitivity=2\r\n",
         .severity = Severity::Warning,
         .says =
             "right=66 is 66 (B), but left=64 names a key only in Microsoft's list of key codes, which is in "
             "hexadecimal: this file looks copied from it, and there 66 is Numpad 6, NumLock on, 102 in decimal. Fix: "
             "write right=102 if that is the key you mean.",
         .status = 2},
        {.name = "octal",
         .check = "setting-right",
         .finding = "setting.other-notation",
         .ini = WithRight("0o112"),
         .severity = Severity::Error,
         .says = "right=0o112 on line 2 is written in octal or binary, which Windows does not read: the plugin reads "
                 "0, which "
                 "no key "
                 "sends, so it never turns right. Fix: write right=74."},
        {.name = "binary",
         .check = "setting-right",
         .finding = "setting.other-notation",
         .ini = WithRight("0b1001010"),
         .severity = Severity::Error,
         .says = "is written in octal or binary, which Windows does not read: the plugin reads 0"},
        {.name = "a_name_from_microsofts_list",
         .check = "setting-right",
         .finding = "setting.key-name",
         .ini = WithRight("VK_NUMPAD6"),
         .severity = Severity::Error,
         .says =
             "right=VK_NUMPAD6 on line 2 is a key's name, not its code: the plugin reads 0, which no key sends, so it "
             "never turns right. Fix: write right=102 (Numpad 6, NumLock on)."},
        {.name = "a_key_under_another_section",
         .check = "setting-right",
         .finding = "setting.under-another-section",
         .ini = "[main]\r\n" + LeftAndMove + "sensitivity=2\r\n[other]\r\nright=70\r\n",
         .severity = Severity::Error,
         .says = "right=70 on line 6 is under [other] (line 5), not under [main]: the plugin does not read it."},
        {.name = "two_settings_on_one_line",
         .check = "setting-left",
         .finding = "setting.after-another-setting",
         .ini = "[main]\r\nright=68 left=70\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says =
             "left is not set: line 2 has left=70 after the value of right, where Windows ignores it. The plugin "
             "uses 0 for left, which no key sends, so it never turns left. Fix: write left=70 on a line of its own in "
             "[main]."},
        {.name = "settings_split_with_a_look_alike",
         .check = "setting-left",
         .finding = "setting.in-a-look-alike",
         .ini = "[main]\r\nright=68\r\nmoveto=77\r\nsensitivity=2\r\n",
         .change =
             [](FolderFacts& f) {
                 // The name alone would say only that a look-alike lies beside the settings, which
                 // is the note file.look-alike-beside in the placement rows. This row goes
                 // further: left is absent from velbrook.ini, and the text given below shows where
                 // it went. The finding is therefore setting.in-a-look-alike and an error, not the
                 // plain setting.not-set. The name has to be spelt the same in both lists, since
                 // they describe one file.
                 f.otherFiles = {"velbrook.ini.txt"};
                 // The look-alike's text is read as settings too: under [main] it has left=70, the
                 // very setting that velbrook.ini lacks. The fix can keep 70 because right has 68
                 // and moveto has 77. Where the wanted code is in use, the rows further down
                 // expect another one: with right=74, a left that means 74 is told to become 76,
                 // and with right=76, a left that means L is told to become 74. No advice may put
                 // two settings on one key, so a changed number here has to stay clear of 68 and
                 // 77.
                 f.otherSettings = {{"velbrook.ini.txt", "[main]\r\nleft=70\r\n"}};
             },
         .severity = Severity::Error,
         .says = "\"velbrook.ini.txt\", which the plugin does not read, has left=70. Fix: write left=70 in [main] of "
                 "velbrook.ini."},
        // Saved as ANSI, as velbrook.ini may be: its letters are quoted as the ANSI code page reads them.
        {.name = "a_look_alike_saved_as_ansi",
         .check = "setting-left",
         .finding = "setting.in-a-look-alike",
         .ini = "[main]\r\nright=68\r\nmoveto=77\r\nsensitivity=2\r\n",
         .change =
             [](FolderFacts& f) {
                 // The same look-alike name and the same missing setting as in the row before, so
                 // the encoding of its text is the one thing under test. The line now ends in a
                 // comment with a letter outside ASCII, because plain digits and names have the
                 // same bytes in ANSI and in UTF-8 and would show no difference.
                 f.otherFiles = {"velbrook.ini.txt"};
                 // The entry has two texts: first the file's bytes, then the same content as
                 // UTF-8. The letter is the single byte F6 in the first, which is not valid UTF-8,
                 // and C3 B6 in the second. The message must quote the second form, so a report
                 // built from the raw bytes fails here. The row before gives one text only, as
                 // pure ASCII needs no second form. The quote takes the line whole, "left=70 ;"
                 // and the letter included, while the fix keeps just left=70, without the comment.
                 // When the line is edited, both texts have to change alike.
                 f.otherSettings = {
                     {"velbrook.ini.txt", "[main]\r\nleft=70 ; \xF6\r\n", "[main]\r\nleft=70 ; \xC3\xB6\r\n"}};
             },
         .severity = Severity::Error,
         .says = "\"velbrook.ini.txt\", which the plugin does not read, has left=70 ; \xC3\xB6. Fix: write left=70 in "
                 "[main] "
                 "of velbrook.ini."},
        {.name = "a_colon_for_the_equals_sign",
         .check = "setting-right",
         .finding = "setting.without-equals",
         .ini = "[main]\r\nright:70\r\n" + LeftAndMove + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "right is not set: line 2, \"right:70\", has no '=', so the plugin does not read it. The plugin uses "
                 "0 for "
                 "right, which no key sends, so it never turns right. Fix: write right=70 in place of line 2."},
        {.name = "a_setting_commented_out",
         .check = "setting-right",
         .finding = "setting.commented-out",
         .ini = "[main]\r\n;right=70\r\n" + LeftAndMove + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says =
             "right is not set: line 2 holds right=70 as a comment, which the plugin does not read. The plugin uses 0 "
             "for right, which no key sends, so it never turns right. Fix: write right=70 on a line of its own"},
        // No fix puts two settings on one key, even where it keeps what is written.
        {.name = "key_name_of_a_key_another_setting_has",
         .check = "setting-left",
         .finding = "setting.key-name-taken",
         .ini = "[main]\r\nright=76\r\nleft=L\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "L is 76, which right already uses. Fix: write left=74 (J)"},
        {.name = "hex_letters_of_a_key_another_setting_has",
         .check = "setting-left",
         .finding = "setting.hexadecimal-letters",
         .ini = "[main]\r\nright=74\r\nleft=4A\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Warning,
         .says = "it is J, 74 in decimal, which right already uses. Fix: write left=76 (L)"},
        {.name = "hex_list_reading_of_a_key_another_setting_has",
         .check = "setting-right",
         .finding = "setting.unusual-key",
         .ini = "[main]\r\nright=26\r\nleft=38\r\nmoveto=77\r\nsensitivity=2\r\n",
         .severity = Severity::Warning,
         .says = "right is 26 (IME Off), a key that only East Asian input methods send.",
         .never = "Up arrow"},
        {.name = "misspelt_with_a_value_another_key_has",
         .check = "setting-left",
         .finding = "setting.misspelt",
         .ini = "[main]\r\nright=74\r\nleht=74\r\nmoveto=75\r\nsensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "Fix: rename leht to left, with a value that works: left=76."},
        {.name = "past_255_on_a_key_another_setting_has",
         .check = "setting-right",
         .finding = "setting.out-of-range-taken",
         .ini = WithRight("333"),
         .severity = Severity::Warning,
         .says = "so it uses 77 (M), which moveto uses too. Fix: write right=74 (J)"},
    };
}
