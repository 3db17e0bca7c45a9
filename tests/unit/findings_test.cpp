// The checker's findings, each on its smallest file: what it says, how serious it is, which check says
// it, and that its fix works when made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/checks/checks.h"
#include "check/key_names.h"
#include "check/paths.h"
#include "check/report_json.h"
#include "check_fixture.h"
#include "engine/engine.h"
#include "reader_model.h"

namespace {

TEST(Check, GoodSettingsHaveNothingToReport)
{
    const Report r = Analyze(Facts(Good));
    EXPECT_TRUE(r.findings.empty()) << Describe(r);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.verdict, Verdict::AsWritten);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].line, 2);
    EXPECT_EQ(r.rows[0].keyName, "D");
    EXPECT_EQ(r.rows[0].does, "turns right while held");
    EXPECT_EQ(r.rows[1].does, "turns left while held");
    EXPECT_EQ(r.rows[2].does, "moves to the player once; again after a turn");
    EXPECT_EQ(r.rows[3].does, "turn step 200");
}

// What the docs call fine checks clean: the shipped example, and the blocks of the README and the
// install text pasted as they stand.
TEST(Check, TheDocumentedSettingsCheckClean)
{
    const std::string readme = ReadSource("README.md");
    const size_t block = readme.find("```ini\n", readme.find("## Settings: velbrook.ini"));
    ASSERT_NE(block, std::string::npos);
    const std::string readmeBlock = readme.substr(block + 7, readme.find("```", block + 7) - block - 7);

    std::istringstream install(ReadSource("docs/INSTALL.txt"));
    std::string line, installBlock;
    while (std::getline(install, line) && line.rfind("Settings (velbrook.ini)", 0) != 0) {
    }
    std::getline(install, line);  // its underline
    while (std::getline(install, line) && !line.empty())
        installBlock += line + "\r\n";

    for (const auto& [where, text] : {std::pair{"examples/velbrook.ini", ReadSource("examples/velbrook.ini")},
                                      std::pair{"README.md", readmeBlock}, std::pair{"INSTALL.txt", installBlock}}) {
        const Report r = Analyze(Facts(text));
        EXPECT_EQ(r.exitStatus, 0) << where << "\n" << text << Describe(r);
        EXPECT_EQ(r.rows[0].uses, 102) << where;
        EXPECT_EQ(r.rows[3].uses, 2) << where;
        EXPECT_TRUE(Has(r, Severity::Note, "Numpad")) << where << Describe(r);
    }
}

// No copy of the plugin in the folder.
void WithoutPlugin(FolderFacts& f)
{
    f.pluginPresent = false;
    f.copies.clear();
}

struct FindingCase {
    const char* name;
    const char* check;  // the id of the check that says it (see check/checks/table.cpp); empty: no finding
    std::string ini;
    std::function<void(FolderFacts&)> change;  // on top of Facts(ini), or empty
    Severity severity;
    std::string says;
    std::string never = "";  // a text that no finding may hold
    int status = -1;         // the exit status, where a more serious finding comes with it
};

const std::string LeftAndMove = "left=65\r\nmoveto=77\r\n";
const std::string Three = "right=68\r\n" + LeftAndMove;

std::string WithRight(const std::string& right)
{
    return "[main]\r\nright=" + right + "\r\n" + LeftAndMove + "sensitivity=2\r\n";
}

std::string WithSensitivity(const std::string& sensitivity)
{
    return "[main]\r\n" + Three + "sensitivity=" + sensitivity + "\r\n";
}

std::vector<FindingCase> FindingCases()
{
    const auto settings = [](SettingsFile state) { return [state](FolderFacts& f) { f.settings = state; }; };
    const auto missingWith = [](std::vector<std::string> others) {
        return [others](FolderFacts& f) {
            f.settings = SettingsFile::Missing;
            f.otherFiles = others;
        };
    };
    const auto engine = [](ImageKind kind, std::vector<std::string> exports, int up) {
        return [=](FolderFacts& f) {
            f.engines[0].image = {kind, exports};
            f.engines[0].levelsUp = up;
        };
    };
    // A running game, pid 7, with these copies loaded, or one that may not be looked into.
    const auto game = [](std::vector<LoadedCopy> copies, bool denied = false) {
        return [=](FolderFacts& f) {
            f.runningLooked = true;
            RunningProgram p;
            p.pid = 7;
            p.program = denied ? "game.exe" : "C:\\Games\\Example\\game.exe";
            p.copies = copies;
            p.accessDenied = denied;
            f.running = {p};
        };
    };
    const std::string here = Facts(Good).folder + "\\velbrook.asi";
    // A German keyboard as Windows under Wine gives it: 186 is Ö; `typed` is what types the value written.
    const auto german = [](std::string value, int typed) {
        return [=](FolderFacts& f) {
            f.keyLabels.assign(256, {});
            f.keyLabels[186] = {"\xC3\x96"};
            f.typedKeys = {{value, typed}};
        };
    };

    std::vector<std::string> nine(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames));
    std::erase(nine, "dyn_cast");
    std::vector<std::string> allButTheLast(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames) - 1);
    return {
        // The file and its place.
        {"no_settings_file", "settings-place", "", settings(SettingsFile::Missing), Severity::Error,
         "There is no velbrook.ini beside velbrook.asi: the plugin uses 0 for every setting"},
        {"only_the_backup_left", "settings-place", "",
         [](FolderFacts& f) {
             f.settings = SettingsFile::Missing;
             f.backupPresent = true;
         },
         Severity::Error,
         "velbrook.ini.bak, the old file that velbrook-check --set-keys kept, is here. Fix: rename it "
         "to velbrook.ini to put it back, or run velbrook-check --set-keys",
         "from the download"},
        {"another_copy_in_the_game", "game-copies", Good,
         [](FolderFacts& f) {
             GameCopy copy;
             copy.path = "C:\\Games\\Example\\velbrook.asi";
             copy.settingsPresent = true;
             const uint32_t other[ControlSettingCount] = {70, 65, 77, 2};
             std::copy(std::begin(other), std::end(other), copy.values);
             f.gameCopies = {copy};
         },
         Severity::Warning,
         "This game has another copy of the plugin, in another of its folders: C:\\Games\\Example\\velbrook.asi "
         "(right=70, left=65, moveto=77, sensitivity=2). The engine may load both, and then both sets of keys act. "
         "Fix: remove the copy that is not meant."},
        {"other_copies_in_the_game", "game-copies", Good,
         [](FolderFacts& f) {
             f.gameCopies.resize(2);
             f.gameCopies[0].path = "C:\\Games\\Example\\velbrook.asi";
             f.gameCopies[1].path = "C:\\Games\\Example\\mods\\velbrook.asi";
         },
         Severity::Warning,
         "This game has 2 other copies of the plugin, in other folders of its own: C:\\Games\\Example\\velbrook.asi "
         "(no velbrook.ini beside it: every setting 0); C:\\Games\\Example\\mods\\velbrook.asi"},
        {"a_mod_managers_copy", "settings-place", "",
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.settings = SettingsFile::Missing;
             f.modCopies.resize(1);
             f.modCopies[0].path = "C:\\Games\\mods\\SomeMod\\velbrook.asi";
             f.modCopies[0].settingsPresent = true;
             const uint32_t keys[ControlSettingCount] = {74, 76, 75, 2};
             std::copy(std::begin(keys), std::end(keys), f.modCopies[0].values);
         },
         Severity::Warning,
         "The plugin is not in this folder or a folder below it, but in a mod manager's folder: "
         "C:\\Games\\mods\\SomeMod\\velbrook.asi (right=74, left=76, moveto=75, sensitivity=2). A manager that shows "
         "its mods to the game through a virtual folder loads that copy only when the game is started from the "
         "manager. Fix: check that folder (velbrook-check \"C:\\Games\\mods\\SomeMod\"), or run velbrook-check from "
         "the manager as one of its programs.",
         "Neither the plugin nor"},
        // The rule tables' order: hexadecimal throughout before the hint; under another section before the
        // commented-out line; and hexadecimal throughout only within one group of keys.
        {"hexadecimal_throughout_before_the_hint", "setting-right",
         "[main]\r\nright=66\r\nleft=64\r\nmoveto=101\r\nsensitivity=2\r\n", {}, Severity::Warning,
         "right=66 is 66 (B), but left=64 names a key only in Microsoft's list of key codes, which is in hexadecimal",
         "", 2},
        {"under_another_section_before_commented_out", "setting-right",
         "[main]\r\n;right=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n[other]\r\nright=70\r\n", {},
         Severity::Error, "right=70 on line 7 is under [other] (line 6), not under [main]"},
        {"hexadecimal_throughout_within_one_group", "setting-left",
         "[main]\r\nright=70\r\nleft=64\r\nmoveto=77\r\nsensitivity=2\r\n", {}, Severity::Error,
         "no key sends code 64", "112 in decimal"},
        {"a_windows_key", "setting-right", WithRight("91"), {}, Severity::Warning,
         "a Windows key: pressing it opens the Start menu, which takes the focus from the game, so the plugin's key "
         "stops working until you click back into the game. Fix: write right=74 (J)"},
        {"the_menu_key", "setting-left", "[main]\r\nright=68\r\nleft=93\r\nmoveto=77\r\nsensitivity=2\r\n", {},
         Severity::Warning, "the Menu key: pressing it opens a context menu, which takes the focus from the game"},
        {"a_virtual_store_copy_with_other_keys", "virtual-store", Good,
         [](FolderFacts& f) {
             f.folder = "C:\\Program Files\\Game\\plugins";
             f.virtualStore = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\Program Files\\Game\\plugins\\velbrook.ini";
             f.folderSettings = SettingsFile::Present;
             const uint32_t other[ControlSettingCount] = {74, 76, 75, 3};
             std::copy(std::begin(other), std::end(other), f.folderValues);
         },
         Severity::Warning,
         "(right=68, left=65, moveto=77, sensitivity=2), and gives that copy, not C:\\Program Files\\Game\\plugins\\"
         "velbrook.ini (right=74, left=76, moveto=75, sensitivity=3), to a game run without administrator rights, "
         "so such a game uses the copy's keys: this report is about the copy. Fix: delete the copy in the "
         "VirtualStore"},
        {"a_virtual_store_copy_with_the_same_keys", "virtual-store", Good,
         [](FolderFacts& f) {
             f.virtualStore = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\x\\velbrook.ini";
             f.folderSettings = SettingsFile::Present;
             std::copy(std::begin(f.values), std::end(f.values), f.folderValues);
         },
         Severity::Warning, "the two read the same now, but a change to this folder's file is not seen by such a game"},
        {"a_virtual_store_copy_of_a_file_not_here", "virtual-store", Good,
         [](FolderFacts& f) { f.virtualStore = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\x\\velbrook.ini"; },
         Severity::Warning,
         "so this report is about the copy; C:\\Games\\Example\\Data\\Plugins\\velbrook.ini itself is not there, so a "
         "game run as administrator uses 0 for every setting"},
        {"settings_with_an_extra_ending", "settings-place", "", missingWith({"velbrook.ini.txt"}), Severity::Error,
         "\"velbrook.ini.txt\" is here. Fix: rename it to velbrook.ini (Explorer hides a file's last ending"},
        {"settings_copy_name", "settings-place", "", missingWith({"velbrook (1).ini"}), Severity::Error,
         "\"velbrook (1).ini\" is here. Fix: rename it to velbrook.ini.", "Explorer"},
        {"settings_name_with_a_trailing_blank", "settings-place", "", missingWith({"velbrook.INI "}), Severity::Error,
         "\"velbrook.INI \" is here. Fix: rename it to velbrook.ini.", "Explorer"},
        {"settings_one_folder_up", "settings-place", "",
         [](FolderFacts& f) {
             f.settings = SettingsFile::Missing;
             f.settingsAbove = {"C:\\Games\\Example\\Data\\velbrook.ini"};
         },
         Severity::Error,
         "A velbrook.ini is in C:\\Games\\Example\\Data\\velbrook.ini, where the plugin does not look: it reads only "
         "the file beside itself. Fix: move it into this folder."},
        {"folder_in_its_place", "settings-file", "", settings(SettingsFile::Folder), Severity::Error,
         "is a folder, not a file"},
        {"held_open_so_nothing_is_read", "settings-file", "",
         [](FolderFacts& f) {
             f.settings = SettingsFile::Unreadable;
             f.settingsError = "error 32: the file is in use";
         },
         Severity::Error, "cannot be opened (error 32: the file is in use), and Windows' own reader read nothing"},
        {"unreadable_but_read", "settings-file", Good,
         [](FolderFacts& f) {
             f.settings = SettingsFile::Unreadable;
             f.settingsError = "error 5";
         },
         Severity::Warning, "cannot be opened by this check (error 5); the values shown are what Windows' own reader"},
        {"settings_name_with_a_trailing_dot", "settings-place", "", missingWith({"velbrook.ini."}), Severity::Error,
         "\"velbrook.ini.\" is here. Fix: rename it to velbrook.ini.", "Explorer"},
        {"a_settings_copy_is_no_plugin_look_alike", "settings-place", "",
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.settings = SettingsFile::Missing;
             f.otherFiles = {"velbrook (1).ini"};
         },
         Severity::Warning, "Neither the plugin nor velbrook.ini is in this folder.", "does not load"},
        {"no_main_section",
         "sections",
         "[Main settings]\r\n[other]\r\nright=68\r\n",
         {},
         Severity::Error,
         "no [main] section (its sections: [Main settings], [other])"},
        {"main_without_its_bracket",
         "sections",
         "[main\r\n" + Three + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "no [main] section (it has no sections at all): the plugin uses 0 for every setting. Fix: rename [main on "
         "line 1 to [main]."},
        // The reader takes a line of the key without '=' as the key with no value, and reads no later line.
        {"key_line_without_equals_before_its_value",
         "setting-left",
         "[main]\r\nright=68\r\nleft\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "left= on line 3 has no '=': the plugin reads 0"},
        {"main_past_the_first_8_mb", "sections", Good,
         [](FolderFacts& f) {
             f.settingsBytes = std::string(1000, ';');  // the look was cut before [main]
             f.settingsSize = 10u << 20;
         },
         Severity::Note, "has no [main] in the first 8 MB that this check looks at", "put a line [main]"},
        {"a_file_past_8_mb_with_main_in_its_look", "settings-file", Good,
         [](FolderFacts& f) { f.settingsSize = 10u << 20; }, Severity::Note,
         "is 10485760 bytes long; only its first 8 MB were looked at here (the plugin reads it whole)."},
        {"nul_after_a_whole_main_block",
         "settings-file",
         Good + std::string("\0garbage", 8),
         {},
         Severity::Note,
         "holds NUL bytes, so this check cannot show its lines"},
        {"main_misspelt",
         "sections",
         "[mian]\r\n" + Three + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: rename [mian] on line 1 to [main]."},
        {"no_sections", "sections", "right=68\r\n", {}, Severity::Error, "it has no sections at all"},
        {"bom_then_main",
         "settings-file",
         "\xEF\xBB\xBF" + Good,
         {},
         Severity::Error,
         "byte order mark, and [main] is on its first line"},
        {"binary_file",
         "settings-file",
         std::string("\x01\x00\x02[main]", 8),
         {},
         Severity::Error,
         "does not look like text"},
        {"nul_bytes_at_the_end", "settings-file", Good + std::string(4, '\0'), {}, Severity::Note,
         "velbrook.ini ends in NUL bytes, as an editor or a copy cut short may leave it: this check shows the lines "
         "before them",
         "cannot show its lines"},
        // Where a setting went.
        {"sensitivity_missing",
         "setting-sensitivity",
         "[main]\r\n" + Three,
         {},
         Severity::Error,
         "sensitivity is not set. Its step is 0, so the turn keys send nothing"},
        {"key_missing",
         "setting-right",
         "[main]\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "right is not set. The plugin uses 0 for right, which no key sends, so it never turns right. Fix: add "
         "right=74 (J) or another key's code"},
        {"key_missing_where_the_example_key_is_taken",
         "setting-right",
         "[main]\r\nleft=102\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: add right=74 (J)"},
        {"key_misspelt",
         "setting-right",
         "[main]\r\nrigth=74\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "right is not set: line 2 names \"rigth\", which the plugin does not read. The plugin uses 0 for right, "
         "which no key sends, so it never turns right. Fix: rename rigth to right, keeping its value: right=74."},
        {"key_misspelt_with_a_hexadecimal_value",
         "setting-right",
         "[main]\r\nrigth=0x4A\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: rename rigth to right, keeping its value: right=74."},
        {"key_in_a_longer_name",
         "setting-right",
         "[main]\r\nturnright=74\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: rename turnright to right, keeping its value: right=74.",
         "remove"},
        {"key_in_a_second_main",
         "setting-sensitivity",
         "[main]\r\n" + Three + "[main]\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "sensitivity=2 on line 6 is under a second [main] (line 5): Windows reads only the first [main], on line 1. "
         "Its step is 0"},
        {"key_in_another_section",
         "setting-sensitivity",
         "[main]\r\n" + Three + "[other]\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "sensitivity=2 on line 6 is under [other] (line 5), not under [main]: the plugin does not read it"},
        // What a value reads as.
        {"hex_prefix_is_fine", "", WithRight("0x44"), {}, Severity::Note, "", "decimal"},
        {"trailing_comment_is_fine", "", WithRight("68 ; the D key"), {}, Severity::Note, "", "ignores"},
        {"section_and_key_in_any_case",
         "",
         "[MAIN]\r\nRIGHT=68\r\nLeft=65\r\nmoveto=77\r\nSensitivity=2\r\n",
         {},
         Severity::Note,
         ""},
        {"digits_then_letters",
         "setting-right",
         WithRight("68xyz"),
         {},
         Severity::Note,
         "right=68xyz on line 2: the reader takes the number at its start, 68, and ignores the rest (\"xyz\")."},
        {"key_name_as_value",
         "setting-left",
         "[main]\r\nright=68\r\nleft=J\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "left=J on line 3 is a key's name, not its code: the plugin reads 0, which no key sends, so it never turns "
         "left. Fix: write left=74 (J)."},
        {"numpad_name_as_value",
         "setting-right",
         WithRight("Numpad6"),
         {},
         Severity::Error,
         "Fix: write right=102 (Numpad 6, NumLock on)."},
        {"not_a_number",
         "setting-right",
         WithRight("abc"),
         {},
         Severity::Error,
         "right=abc on line 2 is not a number: the plugin reads 0"},
        {"empty_value",
         "setting-right",
         WithRight(""),
         {},
         Severity::Error,
         "right= on line 2 has no value: the plugin reads 0"},
        {"narrowed_large",
         "setting-sensitivity",
         WithSensitivity("260"),
         {},
         Severity::Warning,
         "sensitivity=260 on line 5 is more than 255: only the low 8 bits of what the reader takes count, so the "
         "plugin uses 4, a turn step of 400. Fix: write sensitivity=4 if that is the step you mean."},
        {"narrowed_negative",
         "setting-right",
         WithRight("-188"),
         {},
         Severity::Warning,
         "right=-188 on line 2 is negative: only the low 8 bits of what the reader takes count, so the plugin uses "
         "68 (D). Fix: write right=68 if that is the key you mean."},
        {"narrowed_beyond_32_bits", "setting-right", WithRight("4294967364"), {}, Severity::Warning, "uses 68 (D)"},
        {"negative_to_no_key",
         "setting-right",
         WithRight("-1"),
         {},
         Severity::Error,
         "uses 255 (no key): no key sends code 255, so the plugin never turns right. Fix: write right=74",
         "right=255"},
        {"sensitivity_narrowed_to_no_turn",
         "setting-sensitivity",
         WithSensitivity("300"),
         {},
         Severity::Error,
         "so the plugin uses 44: only 1 to 4 turn (by 100 to 400)",
         "sensitivity=44"},
        {"sensitivity_out_of_range",
         "setting-sensitivity",
         WithSensitivity("5"),
         {},
         Severity::Error,
         "sensitivity is 5: only 1 to 4 turn"},
        {"code_zero", "setting-right", WithRight("0"), {}, Severity::Error, "right is 0 (no key): no key sends code 0"},
        {"thirty_zeros",
         "setting-right",
         WithRight(std::string(30, '0')),
         {},
         Severity::Error,
         "Fix: write right=74",
         "right=0"},
        {"unassigned_code",
         "setting-right",
         WithRight("7"),
         {},
         Severity::Error,
         "right is 7 (no key): no key sends code 7"},
        // Microsoft's hexadecimal list, for every key.
        {"hex_list_code_that_no_key_sends",
         "setting-right",
         WithRight("60"),
         {},
         Severity::Error,
         "there 60 is Numpad 0, NumLock on, 96 in decimal. Fix: write right=96."},
        {"hex_list_arrow_read_as_esc",
         "setting-right",
         WithRight("27"),
         {},
         Severity::Warning,
         "right is 27 (Esc), the key that games keep for their menu. If you took 27 from Microsoft's list of key "
         "codes, that list is in hexadecimal: there 27 is Right arrow, 39 in decimal. Fix: write right=39 if that "
         "is the key you mean."},
        {"hex_list_arrows_and_home",
         "setting-moveto",
         "[main]\r\nright=27\r\nleft=25\r\nmoveto=24\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "there 24 is Home, 36 in decimal. Fix: write moveto=36"},
        {"hex_letters_without_prefix",
         "setting-right",
         WithRight("4A"),
         {},
         Severity::Warning,
         "right=4A on line 2 reads as its leading digits only, 4 (Middle mouse button). If 4A is hexadecimal, as in "
         "Microsoft's list of key codes, it is J, 74 in decimal. Fix: write right=74."},
        {"hex_list_decimal_is_an_everyday_key",
         "setting-right",
         "[main]\r\nright=66\r\nleft=100\r\nmoveto=101\r\nsensitivity=2\r\n",
         {},
         Severity::Note,
         "right=66 is 66 (B). If you took 66 from Microsoft's list of key codes, that list is in hexadecimal: there "
         "66 is Numpad 6, NumLock on, 102 in decimal."},
        // Keys that act, but not as meant.
        {"left_mouse_button",
         "setting-moveto",
         "[main]\r\nright=68\r\nleft=65\r\nmoveto=1\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "moveto is 1 (Left mouse button): the plugin moves to the player on every click of it"},
        {"right_and_left_share",
         "key-pairs",
         "[main]\r\nright=68\r\nleft=68\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "right and left are both 68 (D): while it is held, every pass sends both turns"},
        {"turn_and_move_share",
         "key-pairs",
         "[main]\r\nright=68\r\nleft=65\r\nmoveto=65\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "left and moveto are both 65 (A): while it is held, every pass sends \"moveto player\""},
        {"duplicate_key",
         "setting-right",
         Good + "right=70\r\n",
         {},
         Severity::Warning,
         "right is set 2 times (lines 2, 6): Windows uses the first one, right=68. Fix: remove line 6."},
        {"duplicate_section",
         "sections",
         Good + "[MAIN]\r\n",
         {},
         Severity::Warning,
         "[main] appears 2 times (lines 1, 6)"},
        {"numpad_keys",
         "numpad-keys",
         "[main]\r\nright=102\r\nleft=100\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Note,
         "right and left are Numpad keys"},
        {"unknown_key_near_a_set_one",
         "unknown-keys",
         Good + "rigth=68\r\n",
         {},
         Severity::Note,
         "\"rigth\" on line 6 is not read: right is on line 2. Fix: remove line 6."},
        {"unknown_key",
         "unknown-keys",
         Good + "colour=5\r\n",
         {},
         Severity::Note,
         "\"colour\" on line 6 is not one of the plugin's settings (right, left, moveto, sensitivity): it is ignored.",
         "remove"},
        {"line_without_equals",
         "unknown-keys",
         Good + "justtext\r\n",
         {},
         Severity::Note,
         "is not a key=value line: it is ignored."},
        // The plugin's path, its copies and its place.
        {"path_too_long", "plugin-path", Good,
         [](FolderFacts& f) {
             f.pluginPath = PluginPath::TooLong;
             f.pluginPathLength = 260;
         },
         Severity::Error, "260 characters long, and Windows gives a plugin at most 259"},
        {"path_not_ansi", "plugin-path", Good, [](FolderFacts& f) { f.pluginPath = PluginPath::NotAnsi; },
         Severity::Error, "characters that the system's ANSI code page cannot write"},
        {"renamed_plugin", "", Good,
         [](FolderFacts& f) {
             f.pluginName = "vb.asi";
             f.copies = {{"vb.asi", "1.1.0"}};
         },
         Severity::Note, "", "velbrook.asi"},
        {"another_plugin_given_by_its_path", "plugin-copies", Good,
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.foreignPlugin = "other.asi";
         },
         Severity::Error,
         "\"other.asi\" is not velbrook: neither its version information nor its name says so, so it is another "
         "plugin, and it does not read velbrook.ini. No copy of velbrook is in this folder."},
        {"two_copies", "plugin-copies", Good,
         [](FolderFacts& f) {
             f.copies = {{"velbrook.asi", "1.1.0"}, {"velbrook.ASI.asi", ""}};
         },
         Severity::Warning, "2 copies of the plugin are in this folder: velbrook.asi, velbrook.ASI.asi."},
        {"three_copies", "plugin-copies", Good,
         [](FolderFacts& f) {
             f.copies = {{"velbrook - Copy.asi", ""}, {"velbrook.asi", ""}, {"velbrook_old.asi", ""}};
         },
         Severity::Warning,
         "3 copies of the plugin are in this folder: velbrook - Copy.asi, velbrook.asi, velbrook_old.asi. An engine "
         "that loads every .asi file runs each copy, so each key acts once per copy."},
        {"plugin_with_an_extra_ending", "plugin-copies", Good,
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.otherFiles = {"velbrook.asi.dll"};
         },
         Severity::Error,
         "The engine loads only files that end in .asi, so it does not load \"velbrook.asi.dll\". A file named "
         "\"velbrook.asi.dll\" is here. Fix: rename it to velbrook.asi (Explorer hides"},
        {"plugin_in_a_folder_below", "settings-place", Good,
         [](FolderFacts& f) {
             f.folder = "C:\\Games\\Example";
             WithoutPlugin(f);
             f.copiesBelow = {{"C:\\Games\\Example\\plugins\\velbrook.asi", "1.1.0"}};
         },
         Severity::Error,
         "The plugin is not in this folder but in C:\\Games\\Example\\plugins\\velbrook.asi, so no plugin reads this "
         "velbrook.ini: the plugin reads only the velbrook.ini beside itself. Fix: move this velbrook.ini into "
         "C:\\Games\\Example\\plugins, and check that folder."},
        {"the_game_folder_without_settings_and_the_plugin_below", "settings-place", "",
         [](FolderFacts& f) {
             f.folder = "C:\\Games\\Example";
             WithoutPlugin(f);
             f.settings = SettingsFile::Missing;
             f.copiesBelow = {{"C:\\Games\\Example\\plugins\\velbrook.asi", "1.1.0"}};
         },
         Severity::Note,
         "The plugin is not in this folder but in C:\\Games\\Example\\plugins\\velbrook.asi: check that folder."},
        {"no_plugin_near", "settings-place", Good, WithoutPlugin, Severity::Warning,
         "No copy of the plugin is in this folder or a folder below it, so nothing reads this"},
        // The engine, read as data.
        {"engine_lacking_its_last_entry", "engine", Good, engine(ImageKind::Dll32, allButTheLast, 2), Severity::Error,
         "lacks BSString_Free: when the plugin binds to it"},
        {"engine_lacking_an_entry", "engine", Good, engine(ImageKind::Dll32, nine, 2), Severity::Error,
         "ScriptDragon.dll in C:\\Games\\Example lacks dyn_cast: when the plugin binds to it, it shows \"ScriptDragon "
         "engine dll `ScriptDragon.dll` has not all needed functions inside, exiting\" and the game closes."},
        {"engine_for_another_processor", "engine", Good, engine(ImageKind::Not32Bit, {}, 2), Severity::Error,
         "ScriptDragon.dll in C:\\Games\\Example is a Windows DLL for another processor (a 64-bit one)"},
        {"engine_cut_short", "engine", Good,
         [](FolderFacts& f) {
             f.engines[0].levelsUp = 2;
             f.engines[0].image.damaged = true;
         },
         Severity::Error,
         "ScriptDragon.dll in C:\\Games\\Example is damaged: its headers or sections run past the end of the file, "
         "cut short by a download or a copy that did not finish. Windows cannot load it, so the plugin shows \"Can't "
         "load ScriptDragon.dll, download latest version from ",
         "lacks"},
        {"engine_not_a_dll", "engine", Good, engine(ImageKind::NotWindows, {}, 2), Severity::Error,
         "is not a Windows DLL"},
        {"engine_this_check_cannot_read", "engine", Good, [](FolderFacts& f) { f.engines[0].readable = false; },
         Severity::Note, "ScriptDragon.dll in C:\\Games\\Example cannot be read by this check"},
        {"engine_only_in_the_plugin_folder", "engine", Good,
         engine(ImageKind::Dll32, {std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames)}, 0),
         Severity::Note, "ScriptDragon.dll is only in this folder, not in the folders above it."},
        {"no_engine_near", "engine", Good,
         [](FolderFacts& f) {
             f.engines.clear();
             f.gameNear = true;
         },
         Severity::Note, "ScriptDragon.dll is not in this folder or the 3 folders above it."},
        {"the_download_folder", "engine", Good, [](FolderFacts& f) { f.engines.clear(); }, Severity::Warning,
         "Neither ScriptDragon.dll nor a game's program (.exe) is in this folder or the 3 folders above it: this looks "
         "like the download"},
        {"dead_key_where_moveto_has_the_example_key",
         "setting-right",
         "[main]\r\nright=0\r\nleft=65\r\nmoveto=102\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: write right=74 (J) or another key's code"},
        {"three_digits_get_no_hexadecimal_hint",
         "setting-right",
         WithRight("255"),
         {},
         Severity::Error,
         "right is 255 (no key): no key sends code 255",
         "Microsoft's list"},
        // Shift, Ctrl and Alt: the shared code reads as down with either side's.
        {"shift_and_its_left_side",
         "key-pairs",
         "[main]\r\nright=16\r\nleft=160\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "right is 16 (Shift) and left 160 (Left Shift): while Left Shift is held (the plugin sees the shared code "
         "down with either side's), every pass sends both turns"},
        {"either_shift_also_moves",
         "key-pairs",
         "[main]\r\nright=160\r\nleft=161\r\nmoveto=16\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "left is 161 (Right Shift) and moveto 16 (Shift): while Right Shift is held"},
        {"ctrl_and_alt_turn_together_with_altgr",
         "key-pairs",
         "[main]\r\nright=17\r\nleft=18\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "right is 17 (Ctrl) and left 18 (Alt): AltGr, on many keyboard layouts, sends Ctrl and Alt together"},
        {"alt_and_ctrl_turn_together_with_altgr",
         "key-pairs",
         "[main]\r\nright=18\r\nleft=17\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "right is 18 (Alt) and left 17 (Ctrl): AltGr, on many keyboard layouts, sends Ctrl and Alt together"},
        {"altgr_sides_turn_together",
         "key-pairs",
         "[main]\r\nright=165\r\nleft=162\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "AltGr, on many keyboard layouts, sends Ctrl and Alt together"},
        // AltGr sends Left Ctrl and Right Alt: Right Ctrl and Left Alt stay up.
        {"right_ctrl_and_left_alt_are_apart_from_altgr",
         "",
         "[main]\r\nright=163\r\nleft=164\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Note,
         "",
         "AltGr"},
        // The two sides are two keys; the fix for a key's name never offers the shared code of a side in use.
        {"two_sides_of_shift_are_two_keys",
         "",
         "[main]\r\nright=161\r\nleft=160\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Note,
         "",
         "both"},
        {"a_name_whose_code_a_used_side_sends_too",
         "setting-left",
         "[main]\r\nright=160\r\nleft=Shift\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "left=Shift on line 3 is a key's name, not its code: the plugin reads 0, which no key sends, so it never "
         "turns left. Shift is 16, which right already uses.",
         "left=16"},
        // A fix keeps the number the user meant.
        {"hexadecimal_with_a_capital_x",
         "setting-right",
         WithRight("0X4A"),
         {},
         Severity::Error,
         "right=0X4A on line 2 has a capital X, and the reader takes hexadecimal only after a small one (0x): the "
         "plugin reads 0, which no key sends, so it never turns right. Fix: write right=74."},
        {"full_width_digits",
         "setting-right",
         WithRight("\xEF\xBC\x97\xEF\xBC\x94"),
         {},
         Severity::Error,
         "is written in full-width digits, which the reader does not take: the plugin reads 0, which no key sends, "
         "so it never turns right. Fix: write right=74."},
        // Numbers copied from a web page or a chat keep their number.
        {"a_no_break_space_before_the_number",
         "setting-right",
         WithRight("\xC2\xA0"
                   "102"),
         {},
         Severity::Error,
         "right=\xC2\xA0"
         "102 on line 2 has a character the reader does not take around its digits (a no-break space "
         "or a typographic quote, as copied text has): the plugin reads 0, which no key sends, so it never turns "
         "right. Fix: write right=102."},
        {"curly_quotes_around_the_number",
         "setting-right",
         WithRight("\xE2\x80\x9C"
                   "102\xE2\x80\x9D"),
         {},
         Severity::Error,
         "(a no-break space or a typographic quote, as copied text has): the plugin reads 0, which no "
         "key sends, so it never turns right. Fix: write right=102."},
        {"arabic_indic_digits",
         "setting-right",
         WithRight("\xD9\xA1\xD9\xA0\xD9\xA2"),
         {},
         Severity::Error,
         "is written in digits the reader does not take (only 0 to 9 count): the plugin reads 0, which no key sends, "
         "so it never turns right. Fix: write right=102."},
        {"a_full_width_equals_sign",
         "setting-right",
         "[main]\r\nright\xEF\xBC\x9D"
         "102\r\n" +
             LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "has no '=', so the plugin does not read it. The plugin uses 0 for right, which no key sends, so it never "
         "turns right. Fix: write right=102 in place of line 2."},
        {"a_key_name_as_a_user_writes_it",
         "setting-right",
         WithRight("Arrow Right"),
         {},
         Severity::Error,
         "right=Arrow Right on line 2 is a key's name, not its code: the plugin reads 0, which no key sends, so it "
         "never turns right. Fix: write right=39 (Right arrow)."},
        {"an_arrow_character",
         "setting-right",
         WithRight("\xE2\x86\x92"),
         {},
         Severity::Error,
         "Fix: write right=39 (Right arrow)."},
        {"keypad_6",
         "setting-right",
         WithRight("Keypad 6"),
         {},
         Severity::Error,
         "Fix: write right=102 (Numpad 6, NumLock on)."},
        // A character as the value, read in the user's layout (the platform's VkKeyScan, a fact here).
        {"a_character_typed_on_this_keyboard", "setting-right", WithRight("\xC3\x96"), german("\xC3\x96", 186),
         Severity::Error,
         "right=\xC3\x96 on line 2 is a character, not a key's code: the plugin reads 0, which no key sends, so it "
         "never turns right. On this keyboard \xC3\x96 is typed on the key \xC3\x96 (this keyboard; ; : on a US "
         "one), code 186. Fix: write right=186."},
        {"a_character_typed_with_altgr", "setting-right", WithRight("@"), german("@", 81 | 6 << 8), Severity::Error,
         "On this keyboard @ is typed with AltGr on the key Q, code 81: the plugin polls the key alone. Fix: write "
         "right=81."},
        {"a_character_no_key_of_this_keyboard_types", "setting-right", WithRight("\xC2\xA4"), german("\xC2\xA4", -1),
         Severity::Error,
         "is not a number: the plugin reads 0, which no key sends, so it never turns right. Fix: press the key in "
         "velbrook-check --set-keys (S after a double click), or write right=74"},
        // Hexadecimal without 0x throughout a file: 64 is no key, so 66 and 65 are most likely Numpad keys too.
        {"hexadecimal_throughout_the_file",
         "setting-right",
         "[main]\r\nright=66\r\nleft=64\r\nmoveto=65\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "right=66 is 66 (B), but left=64 names a key only in Microsoft's list of key codes, which is in "
         "hexadecimal: this file looks copied from it, and there 66 is Numpad 6, NumLock on, 102 in decimal. Fix: "
         "write right=102 if that is the key you mean.",
         "",
         2},
        {"octal",
         "setting-right",
         WithRight("0o112"),
         {},
         Severity::Error,
         "right=0o112 on line 2 is octal or binary, which the reader does not take: the plugin reads 0, which no key "
         "sends, so it never turns right. Fix: write right=74."},
        {"binary",
         "setting-right",
         WithRight("0b1001010"),
         {},
         Severity::Error,
         "is octal or binary, which the reader does not take: the plugin reads 0"},
        {"an_empty_file", "sections", "", [](FolderFacts& f) { f.settingsSize = 0; }, Severity::Error,
         "velbrook.ini is empty: the plugin uses 0 for every setting"},
        {"a_name_from_microsofts_list",
         "setting-right",
         WithRight("VK_NUMPAD6"),
         {},
         Severity::Error,
         "right=VK_NUMPAD6 on line 2 is a key's name, not its code: the plugin reads 0, which no key sends, so it "
         "never turns right. Fix: write right=102 (Numpad 6, NumLock on)."},
        {"a_key_under_another_section",
         "setting-right",
         "[main]\r\n" + LeftAndMove + "sensitivity=2\r\n[other]\r\nright=70\r\n",
         {},
         Severity::Error,
         "right=70 on line 6 is under [other] (line 5), not under [main]: the plugin does not read it."},
        {"two_settings_on_one_line",
         "setting-left",
         "[main]\r\nright=68 left=70\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "left is not set: line 2 holds left=70 after right's value, where the reader ignores it. The plugin uses 0 "
         "for left, which no key sends, so it never turns left. Fix: write left=70 on a line of its own in [main]."},
        {"settings_split_with_a_look_alike", "setting-left", "[main]\r\nright=68\r\nmoveto=77\r\nsensitivity=2\r\n",
         [](FolderFacts& f) {
             f.otherFiles = {"velbrook.ini.txt"};
             f.otherSettings = {{"velbrook.ini.txt", "[main]\r\nleft=70\r\n"}};
         },
         Severity::Error,
         "\"velbrook.ini.txt\", which the plugin does not read, has left=70. Fix: write left=70 in [main] of "
         "velbrook.ini."},
        {"a_look_alike_beside_the_settings", "settings-place", Good,
         [](FolderFacts& f) { f.otherFiles = {"velbrook.ini.txt"}; }, Severity::Note,
         "A file named \"velbrook.ini.txt\" is here too: the plugin reads only velbrook.ini."},
        {"a_colon_for_the_equals_sign",
         "setting-right",
         "[main]\r\nright:70\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "right is not set: line 2, \"right:70\", has no '=', so the plugin does not read it. The plugin uses 0 for "
         "right, which no key sends, so it never turns right. Fix: write right=70 in place of line 2."},
        {"a_setting_commented_out",
         "setting-right",
         "[main]\r\n;right=70\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "right is not set: line 2 holds right=70 as a comment, which the plugin does not read. The plugin uses 0 "
         "for right, which no key sends, so it never turns right. Fix: write right=70 on a line of its own"},
        // No fix puts two settings on one key, even where it keeps what is written.
        {"key_name_of_a_key_another_setting_has",
         "setting-left",
         "[main]\r\nright=76\r\nleft=L\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "L is 76, which right already uses. Fix: write left=74 (J)"},
        {"hex_letters_of_a_key_another_setting_has",
         "setting-left",
         "[main]\r\nright=74\r\nleft=4A\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "it is J, 74 in decimal, which right already uses. Fix: write left=76 (L)"},
        {"hex_list_reading_of_a_key_another_setting_has",
         "setting-right",
         "[main]\r\nright=26\r\nleft=38\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "right is 26 (IME Off), a key that only East Asian input methods send.",
         "Up arrow"},
        {"misspelt_with_a_value_another_key_has",
         "setting-left",
         "[main]\r\nright=74\r\nleht=74\r\nmoveto=75\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: rename leht to left, with a value that works: left=76."},
        // The setting's finding names the line under another section; the misspelt one in [main] is named too.
        {"misspelt_in_main_and_spelt_right_under_another_section",
         "unknown-keys",
         "[main]\r\nrigth=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n[other]\r\nright=70\r\n",
         {},
         Severity::Error,
         "\"rigth\" on line 2 is not read either: right has no line in [main]. Fix: rename rigth to right, keeping its "
         "value: right=74, if that is the key you mean; else remove line 2."},
        {"misspelt_duplicate_with_another_value",
         "unknown-keys",
         "[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\nsensitivty=3\r\n",
         {},
         Severity::Warning,
         "\"sensitivty\" on line 6 is not read, and its value differs: sensitivity is on line 5, and the plugin uses "
         "its 2, not \"3\"."},
        {"past_255_on_a_key_another_setting_has",
         "setting-right",
         WithRight("333"),
         {},
         Severity::Warning,
         "so the plugin uses 77 (M), which moveto uses too. Fix: write right=74 (J)"},
        // The running game.
        {"game_uses_a_copy_elsewhere", "running", Good, game({{"D:\\Old\\velbrook.asi", true, false}}),
         Severity::Warning,
         "No running program has this folder's copy of the plugin loaded. Fix: check D:\\Old, whose copy "
         "C:\\Games\\Example\\game.exe (pid 7) has loaded, and edit the velbrook.ini there."},
        {"game_started_before_the_settings_changed", "running", Good, game({{here, true, true, true}}),
         Severity::Warning, "velbrook.ini changed after the game started: the game may be using the values it read"},
        {"game_with_two_copies_loaded", "running", Good,
         game({{here, true, false, true}, {"D:\\Old\\velbrook.asi", true, false}}), Severity::Warning,
         "(pid 7) has 2 copies of the plugin loaded: "},
        {"a_game_that_may_not_be_looked_into", "running", Good, game({}, true), Severity::Note,
         "This check may not look into a running program (access denied): game.exe."},
    };
}

void PrintTo(const FindingCase& c, std::ostream* os)
{
    *os << c.name;
}

FolderFacts CaseFacts(const FindingCase& c)
{
    FolderFacts f = Facts(c.ini);
    if (c.change)
        c.change(f);
    return f;
}

class Findings : public ::testing::TestWithParam<FindingCase> {};

// Each on its smallest file: the finding with its severity, the exit status that follows, and no fix that
// is itself wrong.
TEST_P(Findings, EachAppearsOnItsSmallestFile)
{
    const FindingCase& c = GetParam();
    const Report r = Analyze(CaseFacts(c));
    if (!c.says.empty()) {
        EXPECT_TRUE(Has(r, c.severity, c.says)) << "wanted: " << c.says << "\ngot:\n" << Describe(r);
        for (const Finding& f : r.findings) {
            if (f.severity == c.severity && Unmarked(f.text).find(c.says) != std::string::npos) {
                EXPECT_EQ(f.check, c.check) << "said by another check than the one meant";
            }
        }
    }
    EXPECT_EQ(r.exitStatus, c.status >= 0 ? c.status : StatusOf(c.severity)) << Describe(r);
    for (size_t i = 1; i < r.findings.size(); ++i)
        EXPECT_LE(r.findings[i - 1].severity, r.findings[i].severity) << "findings are not most serious first";
    for (const Finding& f : r.findings)
        EXPECT_TRUE(c.never.empty() || f.text.find(c.never) == std::string::npos) << f.text;
}

// Every fix that edits the file, made on its own: the setting it writes has no error left, and no error
// appears that was not there before. A fix that is itself wrong ("write right=255") fails here.
TEST_P(Findings, EveryFixWorksWhenMade)
{
    const FindingCase& c = GetParam();
    const FolderFacts before = CaseFacts(c);
    if (before.settings != SettingsFile::Present)
        return;
    const Report r = Analyze(before);
    const std::set<std::string> errorsBefore = ErrorSubjects(r);
    for (const Finding& f : r.findings) {
        if (f.fix.removeLines.empty() && f.fix.write.empty())
            continue;
        for (const auto& [key, value] : f.fix.write)
            EXPECT_NE(f.text.find(key + "=" + value), std::string::npos) << "the fix is not in its words: " << f.text;
        FolderFacts after = before;
        after.settingsBytes = AppliedFix(before.settingsBytes, f.fix);
        after.settingsSize = after.settingsBytes.size();
        for (int s = 0; s < ControlSettingCount; ++s)
            after.values[s] = ReaderValue(after.settingsBytes, ControlSettingKeys[s]);
        const Report fixed = Analyze(after);
        const std::set<std::string> errorsAfter = ErrorSubjects(fixed);
        for (const std::string& subject : errorsAfter)
            EXPECT_TRUE(errorsBefore.count(subject) != 0) << "fixing \"" << f.text << "\" gives a new error:\n"
                                                          << Describe(fixed) << after.settingsBytes;
        for (const auto& [key, value] : f.fix.write)
            EXPECT_EQ(errorsAfter.count(key), 0u) << "\"" << f.text << "\" did not fix " << key << ":\n"
                                                  << Describe(fixed) << after.settingsBytes;
    }
}

// A setting spelt right under another section and misspelt in [main]: both lines are named, each with a fix,
// and either fix, made, leaves nothing more to say about the setting.
TEST(Findings, EveryLineThatBearsOnASettingIsNamedAndEitherFixEndsIt)
{
    const FolderFacts before =
        Facts("[main]\r\nrigth=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n[other]\r\nright=70\r\n");
    const Report r = Analyze(before);
    std::set<int> named;
    for (const Finding& f : r.findings) {
        if (f.subject != "right")
            continue;
        named.insert(f.line);
        ASSERT_FALSE(f.fix.write.empty()) << f.text;
        FolderFacts after = before;
        after.settingsBytes = AppliedFix(before.settingsBytes, f.fix);
        for (int s = 0; s < ControlSettingCount; ++s)
            after.values[s] = ReaderValue(after.settingsBytes, ControlSettingKeys[s]);
        for (const Finding& left : Analyze(after).findings)
            EXPECT_NE(left.subject, "right") << "after \"" << f.text << "\":\n" << left.text;
    }
    EXPECT_EQ(named, (std::set<int>{2, 7})) << Describe(r);
}

// A value past 255 whose low 8 bits are another setting's key: beside the pair's error, its own fix is a
// free key, not the one it shares.
TEST(Findings, AValuePast255NeverGetsAFixOnAKeyThatIsTaken)
{
    const Report r = Analyze(Facts("[main]\r\nright=97\r\nleft=7777\r\nmoveto=77\r\nsensitivity=2\r\n"));
    EXPECT_TRUE(Has(r, Severity::Error, "right and left are both 97")) << Describe(r);
    EXPECT_TRUE(Has(r, Severity::Warning,
                    "so the plugin uses 97 (Numpad 1, NumLock on), which right uses too. Fix: write left=100"))
        << Describe(r);
}

// The two rules, over every row: no finding calls a setting unset or unread while the platform's reader
// took a value for it; and a fix for a setting the plugin does not read keeps the number written on the
// line the finding names, where that number is a key that no other setting has.
TEST_P(Findings, NoFindingContradictsTheUsesColumnAndFixesKeepWhatIsWritten)
{
    const FolderFacts facts = CaseFacts(GetParam());
    const Report r = Analyze(facts);
    std::vector<std::string> lines;
    std::istringstream in(facts.settingsBytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (const Finding& f : r.findings) {
        const std::string text = Unmarked(f.text);
        int s = -1;
        for (int k = 0; k < ControlSettingCount; ++k)
            s = f.subject == ControlSettingKeys[k] ? k : s;
        const FindingRow* row = FindingRowOf(f.id);
        ASSERT_NE(row, nullptr) << f.id << " has no row: " << text;
        if (s < 0 || !row->unread)
            continue;
        EXPECT_EQ(facts.values[s], 0u) << "the reader took " << facts.values[s] << ": " << text;
        if (f.line == 0 || f.fix.write.empty())
            continue;
        const size_t line = static_cast<size_t>(f.line);
        std::smatch digits;
        // A plain number as the value: "key=70", "key:70", ";key = 70 ; note".
        static const std::regex number("^\\s*[;#]?\\s*[A-Za-z]+\\s*[=: -]\\s*([0-9]{1,3})\\s*(;.*)?\\r?$");
        if (line == 0 || line > lines.size() || !std::regex_search(lines[line - 1], digits, number))
            continue;
        const int written = std::stoi(digits[1]);
        bool taken = false;
        for (int other = 0; other < SensitivitySetting; ++other)
            taken |= other != s && facts.values[other] != 0 &&
                (facts.values[other] & 0xFF) == static_cast<uint32_t>(written);
        const bool works =
            s == SensitivitySetting ? written >= 1 && written <= 4 : KeyName(static_cast<uint8_t>(written)) != nullptr;
        if (written <= 255 && works && !taken) {
            EXPECT_EQ(f.fix.write[0].second, std::to_string(written))
                << "the fix drops the " << written << " written on line " << line << ": " << text;
        }
    }
}

// Every check in the table has a row here that shows what it says.
TEST(Findings, EveryCheckHasARow)
{
    std::set<std::string> named;
    for (const FindingCase& c : FindingCases())
        named.insert(c.check);
    for (size_t i = 0; i < CheckCount; ++i)
        EXPECT_TRUE(named.count(Checks[i].id) == 1) << Checks[i].id << " has no row in the findings table";
}

// Every kind of finding has a row here that shows it, and every finding shown is of a kind in FindingRows:
// the ids the rows' texts are found in, as a set, are the table's.
TEST(Findings, EveryFindingIdHasARow)
{
    std::set<std::string> shown;
    for (const FindingCase& c : FindingCases()) {
        const Report r = Analyze(CaseFacts(c));
        for (const Finding& f : r.findings) {
            EXPECT_NE(FindingRowOf(f.id), nullptr) << c.name << ": " << f.id << " is not in FindingRows";
            if (!c.says.empty() && f.severity == c.severity && Unmarked(f.text).find(c.says) != std::string::npos)
                shown.insert(f.id);
        }
    }
    std::set<std::string> table;
    for (size_t i = 0; i < FindingRowCount; ++i)
        EXPECT_TRUE(table.insert(FindingRows[i].id).second) << FindingRows[i].id << " is in FindingRows twice";
    std::vector<std::string> unshown;
    std::set_difference(table.begin(), table.end(), shown.begin(), shown.end(), std::back_inserter(unshown));
    EXPECT_TRUE(unshown.empty()) << "no row of the findings table shows: " << ::testing::PrintToString(unshown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Findings, ::testing::ValuesIn(FindingCases()),
                         [](const ::testing::TestParamInfo<FindingCase>& p) { return std::string(p.param.name); });

// An ANSI file is read in the ANSI code page, as Windows reads it (the platform's decoding is a fact here):
// a letter written as the value is that letter, looked up in the layout, and shown as the editor shows it;
// a no-break space copied from a web page is one, and the number after it is kept.
TEST(Check, AnAnsiFileIsReadInTheAnsiCodePage)
{
    struct Case {
        const char* name;
        std::string value;  // as saved in the code page
        std::string read;   // as that code page reads it, in UTF-8
        int typed;          // the key the layout gives for it, or -2 where the layout is not asked
        std::string says;
    };
    const Case cases[] = {
        {"1252 o with umlaut", "\xF6", "\xC3\xB6", 192,
         "right=\xC3\xB6 on line 2 is a character, not a key's code"},
        {"1252 e with acute", "\xE9", "\xC3\xA9", 50, "On this keyboard \xC3\xA9 is typed on the key"},
        {"1251 zhe", "\xE6", "\xD0\xB6", 186, "Fix: write right=186."},
        {"1250 l with stroke", "\xB3", "\xC5\x82", 76 | 6 << 8, "typed with AltGr on the key L, code 76"},
        {"1252 no-break space", "\xA0" "68", "\xC2\xA0" "68", -2,
         "has a character the reader does not take around its digits"},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(WithRight(c.value));
        f.settingsAnsi = WithRight(c.read);
        if (c.typed != -2) {
            f.keyLabels.assign(256, {});
            f.typedKeys = {{c.read, c.typed}};
        }
        const Report r = Analyze(f);
        EXPECT_EQ(r.rows[0].written, c.read) << c.name;
        EXPECT_TRUE(Has(r, Severity::Error, c.says)) << c.name << "\n" << Describe(r);
        const int code = c.typed == -2 ? 68 : c.typed & 0xFF;
        EXPECT_TRUE(Has(r, Severity::Error, "Fix: write right=" + std::to_string(code) + "."))
            << c.name << "\n" << Describe(r);
        EXPECT_EQ(Describe(r).find('?'), std::string::npos) << c.name << "\n" << Describe(r);
    }
    // Without the decoding (a file the platform could not decode) the bytes show as '?', never as a letter.
    EXPECT_EQ(Analyze(Facts(WithRight("\xF6"))).rows[0].written, "?");
}

// Every row of the findings table as --json: written where VELBROOK_JSON_OUT names a folder, beside the
// printed report and the judgement's own ids, severities and edits, for tests/check_json.py to check against
// the schema and each other (the json_rows_match_the_schema test). Here: each finding once, in order.
TEST(Json, WritesEveryFindingRowAsTheReportSaysIt)
{
    const char* out = std::getenv("VELBROOK_JSON_OUT");
    for (const FindingCase& c : FindingCases()) {
        CheckedFolder checked{CaseFacts(c), {}};
        checked.report = Analyze(checked.facts);
        const Report& r = checked.report;
        const std::string json = ReportJson({checked}, r.exitStatus, "1.1.0");
        size_t at = 0;
        for (const Finding& f : r.findings) {
            at = json.find("\"id\": \"" + std::string(f.id) + "\"", at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << f.id << " is not in its order\n" << json;
        }
        if (out == nullptr)
            continue;
        std::string expected = "{\"exitStatus\": " + std::to_string(r.exitStatus) + ", \"findings\": [";
        for (size_t i = 0; i < r.findings.size(); ++i) {
            const Finding& f = r.findings[i];
            std::string writes, removes;
            for (const auto& [key, value] : f.fix.write)
                writes +=
                    (writes.empty() ? "" : ", ") + std::string("[") + JsonString(key) + ", " + JsonString(value) + "]";
            for (int line : f.fix.removeLines)
                removes += (removes.empty() ? "" : ", ") + std::to_string(line);
            expected += (i ? ", " : "") + std::string("[") + JsonString(f.id) + ", \"" +
                (f.severity == Severity::Error ? "error" : f.severity == Severity::Warning ? "warning" : "note") +
                "\", [" + writes + "], [" + removes + "]]";
        }
        expected += "]}\n";
        const std::string stem = std::string(out) + "/" + c.name;
        std::ofstream(stem + ".json", std::ios::binary) << json;
        std::ofstream(stem + ".expected", std::ios::binary) << expected;
        std::ofstream(stem + ".txt", std::ios::binary) << Unmarked(FormatReport(r, "title"));
    }
}

// Strings as JSON requires: quotes, backslashes and control characters escaped, UTF-8 kept, a broken
// sequence as U+FFFD (a settings file may hold any bytes).
TEST(Json, StringsAreEscapedAsJsonRequires)
{
    const std::pair<std::string, std::string> cases[] = {
        {"right=74", "\"right=74\""},
        {"a \"b\" c\\d", "\"a \\\"b\\\" c\\\\d\""},
        {std::string("\x01\t\n\x7F", 4), "\"\\u0001\\u0009\\u000a\\u007f\""},
        {"\xC3\xB6\xE9\x94\xAE", "\"\xC3\xB6\xE9\x94\xAE\""},
        {"\xE9x\xC3", "\"\xEF\xBF\xBDx\xEF\xBF\xBD\""},
    };
    for (const auto& [text, json] : cases)
        EXPECT_EQ(JsonString(text), json) << text;
}

// "What the file says" is said only of a file that a plugin here reads and that has nothing wrong with
// a key's effect.
TEST(Check, TheVerdictSpeaksOfTheFileOnlyWhereThereIsOne)
{
    struct Case {
        const char* name;
        std::string ini;
        std::function<void(FolderFacts&)> change;
        Verdict verdict;
        std::string says;
    };
    const Case cases[] = {
        {"no settings file", "", [](FolderFacts& f) { f.settings = SettingsFile::Missing; }, Verdict::NoSettings,
         "no key does anything until velbrook.ini is in place."},
        {"no plugin here", Good, WithoutPlugin, Verdict::NotRead, "no plugin reads the settings file in this folder."},
        {"errors", WithRight("0"), {}, Verdict::Errors, "the plugin will not do what the file seems to say."},
        {"warnings", WithRight("27"), {}, Verdict::Warnings, "maybe not as you mean: read the warnings."},
        {"a file this check cannot open, that Windows' reader read", Good,
         [](FolderFacts& f) {
             f.settings = SettingsFile::Unreadable;
             f.settingsError = "error 5";
         },
         Verdict::Warnings, "maybe not as you mean: read the warnings."},
        {"a file held open, so nothing is read", "",
         [](FolderFacts& f) {
             f.settings = SettingsFile::Unreadable;
             f.settingsError = "error 32";
         },
         Verdict::Errors, "the plugin will not do what the file seems to say."},
        {"notes only",
         "[main]\r\nright=102\r\nleft=100\r\nmoveto=101\r\nsensitivity=2\r\n",
         {},
         Verdict::AsWritten,
         "the plugin will do what the file says."},
        {"the game folder, with the plugin and its settings in a folder below", "",
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.settings = SettingsFile::Missing;
             f.copiesBelow = {{"C:\\Games\\Example\\Data\\asi\\velbrook.asi", "1.1.0"}};
         },
         Verdict::Elsewhere, "the plugin is in a folder below: check that folder."},
        {"a mod manager's copy beside, and no settings here", "",
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.settings = SettingsFile::Missing;
             f.modCopies.resize(2);
             f.modCopies[0].path = "C:\\Games\\mods\\A\\velbrook.asi";
             f.modCopies[1].path = "C:\\Games\\mods\\B\\velbrook.asi";
         },
         Verdict::InModFolder, "the plugin is in a mod manager's folder: check that folder."},
        {"the download: no engine and no game near", Good, [](FolderFacts& f) { f.engines.clear(); },
         Verdict::NotInAGame, "no game is near, so nothing loads the plugin from this folder."},
        // An installer in the folders above does not make the unpacked zip a game's folder.
        {"the unpacked zip, whatever lies above", Good,
         [](FolderFacts& f) {
             f.engines.clear();
             f.gameNear = true;
             f.packageHere = true;
         },
         Verdict::NotInAGame,
         "As velbrook-check.exe, INSTALL.txt and LICENSE.txt are beside the plugin, and "
         "ScriptDragon.dll is not in this folder or the 3 folders above it: this looks like the download"},
        {"a folder in Downloads, whatever lies above", Good,
         [](FolderFacts& f) {
             f.engines.clear();
             f.gameNear = true;
             f.inDownloads = true;
         },
         Verdict::NotInAGame, "As this folder is in your Downloads folder"},
        {"the zip's files beside the plugin in a game with its engine", Good,
         [](FolderFacts& f) { f.packageHere = true; }, Verdict::AsWritten, "the plugin will do what the file says."},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(c.ini);
        if (c.change)
            c.change(f);
        const Report r = Analyze(f);
        EXPECT_EQ(r.verdict, c.verdict) << c.name << "\n" << Describe(r);
        const std::string text = std::regex_replace(FormatReport(r, "title"), std::regex("\n +"), " ");
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << "\n" << text;
        EXPECT_TRUE(c.verdict != Verdict::NoSettings || text.find("the file says") == std::string::npos) << text;
        // The last line and the exit status say the same.
        const int status = c.verdict == Verdict::Errors                          ? 2
            : c.verdict == Verdict::Warnings || c.verdict == Verdict::NotInAGame ? 1
            : c.verdict == Verdict::AsWritten                                    ? 0
                                                                                 : r.exitStatus;
        EXPECT_EQ(r.exitStatus, status) << c.name << "\n" << text;
    }
}

// The Settings line says what is known: no [main] in the part looked at, or none at all.
TEST(Check, TheSettingsLineSaysNoMainOnlyAsFarAsItLooked)
{
    const auto settingsLine = [](const Report& r) {
        for (const auto& [label, text] : r.header)
            if (label == "Settings:")
                return text;
        return std::string();
    };
    FolderFacts past = Facts(std::string(1000, ';'));
    past.settingsSize = 10u << 20;  // the look was cut before [main]
    EXPECT_NE(settingsLine(Analyze(past)).find("no [main] in the first 8 MB"), std::string::npos)
        << settingsLine(Analyze(past));
    const std::string whole = settingsLine(Analyze(Facts("; no sections\r\n")));
    EXPECT_NE(whole.find("no [main]"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("8 MB"), std::string::npos) << whole;
}

// The rows name a layout key as this keyboard labels it, with the US label beside it.
TEST(Check, TheRowsNameALayoutKeyAsThisKeyboardDoes)
{
    FolderFacts f = Facts("[main]\r\nright=186\r\nleft=192\r\nmoveto=188\r\nsensitivity=2\r\n");
    f.keyLabels.assign(256, {});
    f.keyLabels[186] = {"\xC3\x96"};
    f.keyLabels[192] = {"^", true};
    f.keyLabels[188] = {","};
    const Report r = Analyze(f);
    EXPECT_EQ(r.rows[0].keyName, "\xC3\x96 (this keyboard; ; : on a US one)");
    EXPECT_EQ(r.rows[1].keyName, "^ (a dead key on this keyboard; ` ~ on a US one)");
    EXPECT_EQ(r.rows[2].keyName, ", <") << "the same label as on a US keyboard";
    f.keyLabels.clear();
    EXPECT_EQ(Analyze(f).rows[0].keyName, "; : (US layout)") << "no layout known";
}

TEST(Check, WithoutItsPathWholeThePluginUsesTheDefaultsAndTheRowsSaySo)
{
    FolderFacts f = Facts(Good);
    for (uint32_t& v : f.values)
        v = 0;
    f.pluginPath = PluginPath::TooLong;
    f.pluginPathLength = 300;
    const Report r = Analyze(f);
    for (const SettingRow& row : r.rows)
        EXPECT_EQ(row.uses, 0) << row.key;
    EXPECT_EQ(r.rows[0].does, "nothing");
    EXPECT_EQ(r.rows[3].does, "turns nothing");
    EXPECT_EQ(r.exitStatus, 2);
}

}  // namespace
