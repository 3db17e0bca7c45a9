// The real velbrook-check.exe under Wine agrees with what the real plugin polls and sends in the same
// folder, and every fix it prints, made, does what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "../loop_cases.h"
#include "check/words/text.h"
#include "check_run.h"
#include "velbrook_config.h"
#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

struct AgreementCase {
    std::string name;
    // Lays out the settings (and the plugin, where it is not in the plugins folder); returns the
    // plugin's folder and its file name.
    std::function<std::pair<std::string, std::string>(const GameFolders&)> setUp;
    std::string locale = "C.UTF-8";                       // Wine's ANSI code page follows it
    int right = -1;                                       // the code both must use for "right", where the case fixes it
    std::vector<std::pair<std::string, int>> fixes = {};  // fixes the report must print, where the case says
};

// The plugin and good settings in a folder below the game folder, whose settings are a decoy.
std::function<std::pair<std::string, std::string>(const GameFolders&)> InGameFolder(const std::string& name)
{
    return [name](const GameFolders& f) {
        PlacePlugin(f.game + "/" + name);
        WriteTestFile(f.game + "/" + name + "/velbrook.ini", Good);
        return std::pair{f.game + "/" + name, std::string("velbrook.asi")};
    };
}

std::function<std::pair<std::string, std::string>(const GameFolders&)> Beside(const std::string& settings)
{
    return [settings](const GameFolders& f) {
        WriteTestFile(f.plugins + "/velbrook.ini", settings);
        return std::pair{f.plugins, std::string("velbrook.asi")};
    };
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A folder under a short root whose plugin path is `length` characters long.
std::function<std::pair<std::string, std::string>(const GameFolders&)> Deep(size_t length, const std::string& name)
{
    return [length, name](const GameFolders&) {
        const std::string folder =
            FolderForPathLength(ScratchRoot("check-deep-" + std::to_string(length)), length, name);
        PlacePlugin(folder, name);
        WriteTestFile(folder + "/velbrook.ini", Good);
        return std::pair{folder, name};
    };
}

std::vector<AgreementCase> AgreementCases()
{
    std::vector<AgreementCase> cases;
    const std::pair<const char*, const char*> values[] = {
        {"negative", "-5"},
        {"letters", "abc"},
        {"digits_then_letters", "12abc"},
        {"empty", ""},
        {"hex", "0x41"},
        {"binary_prefix", "0b1000100"},
        {"leading_blanks", "   68"},
        {"beyond_32_bits", "4294967364"},
        {"far_beyond_32_bits", "99999999999999999999"},
        {"trailing_comment", "68 ; turn right"},
        {"value_321", "321"},
        {"key_name", "D"},
        {"quoted", "\"68\""},
        // Values whose findings say what the plugin uses: Microsoft's hexadecimal list, letters after the
        // digits, a key's name, no key at all.
        {"hex_list_right_arrow", "27"},
        {"hex_list_numpad", "60"},
        {"hex_letters", "4A"},
        {"windows_key", "91"},
        {"numpad_name", "Numpad6"},
        {"minus_one", "-1"},
        {"thirty_zeros", "000000000000000000000000000000"},
        // Numbers the reader does not take as written: a capital X, full-width digits, a name from Microsoft's list.
        {"capital_x", "0X4A"},
        {"octal", "0o112"},
        {"full_width_digits", "\xEF\xBC\x97\xEF\xBC\x94"},
        {"vk_name", "VK_LEFT"},
    };
    for (const auto& [name, value] : values)
        cases.push_back({std::string("value_") + name, Beside(SettingsWithRight(value))});
    // Numbers and names as copied from a web page or a chat, or as users write them: the fix keeps the key meant.
    const std::tuple<const char*, const char*, int> meant[] = {
        {"no_break_space",
         "\xC2\xA0"
         "102",
         102},
        {"curly_quotes",
         "\xE2\x80\x9C"
         "102\xE2\x80\x9D",
         102},
        {"arabic_indic_digits", "\xD9\xA1\xD9\xA0\xD9\xA2", 102},
        {"arrow_right", "Arrow Right", 39},
        {"arrow_character", "\xE2\x86\x92", 39},
        {"keypad_6", "Keypad 6", 102},
    };
    for (const auto& [name, value, code] : meant)
        cases.push_back(
            {std::string("value_") + name, Beside(SettingsWithRight(value)), "C.UTF-8", -1, {{"right", code}}});
    cases.push_back({"sensitivity_260", Beside(Replace(Good, "sensitivity=2", "sensitivity=260"))});
    cases.push_back({"sensitivity_5", Beside(Replace(Good, "sensitivity=2", "sensitivity=5"))});
    cases.push_back({"duplicate_keys", Beside(Good + "right=70\r\nsensitivity=3\r\n")});
    cases.push_back({"duplicate_sections", Beside(Good + "[main]\r\nright=70\r\nsensitivity=4\r\n")});
    // Where the checker says a setting is not read: misspelt, under a second [main], under another section.
    cases.push_back({"key_misspelt", Beside(Replace(Good, "right=", "rigth="))});
    cases.push_back({"step_in_a_second_main", Beside(Replace(Good, "sensitivity=2", "[main]\r\nsensitivity=2"))});
    cases.push_back({"step_in_another_section", Beside(Replace(Good, "sensitivity=2", "[other]\r\nsensitivity=2"))});
    cases.push_back({"sensitivity_300", Beside(Replace(Good, "sensitivity=2", "sensitivity=300"))});
    cases.push_back({"section_in_capitals", Beside(Replace(Good, "[main]", "[MAIN]"))});
    // Section lines the reader does not take as [main], and a key line without '=' before the real one.
    cases.push_back({"main_without_its_bracket", Beside(Replace(Good, "[main]", "[main"))});
    cases.push_back({"main_with_a_blank_inside", Beside(Replace(Good, "[main]", "[main ]"))});
    cases.push_back({"main_with_two_brackets", Beside(Replace(Good, "[main]", "[main]]"))});
    cases.push_back({"main_with_a_comment", Beside(Replace(Good, "[main]", "[main] ; keys"))});
    cases.push_back({"two_settings_on_one_line", Beside(Replace(Good, "right=68\r\nleft=65", "right=68 left=70"))});
    cases.push_back({"settings_split_with_a_look_alike",
                     [](const GameFolders& f) {
                         WriteTestFile(f.plugins + "/velbrook.ini", Replace(Good, "left=65\r\n", ""));
                         WriteTestFile(f.plugins + "/velbrook.ini.txt", "[main]\r\nleft=70\r\n");
                         return std::pair{f.plugins, std::string("velbrook.asi")};
                     },
                     "C.UTF-8",
                     -1,
                     {{"left", 70}}});  // the look-alike's value, not a default key
    cases.push_back({"key_above_main", Beside("right=70\r\n" + Replace(Good, "right=68\r\n", ""))});
    cases.push_back({"key_under_an_empty_section", Beside(Replace(Good, "right=68\r\n", "") + "[]\r\nright=70\r\n")});
    cases.push_back({"empty_file", Beside("")});
    // The Numpad keys copied from the hexadecimal list without 0x: each gets its decimal fix.
    cases.push_back({"hexadecimal_throughout_the_file",
                     Beside("[main]\r\nright=66\r\nleft=64\r\nmoveto=65\r\nsensitivity=2\r\n"),
                     "C.UTF-8",
                     -1,
                     {{"right", 102}, {"left", 100}, {"moveto", 101}}});
    cases.push_back({"full_width_equals_sign",
                     Beside(Replace(Good, "right=68",
                                    "right\xEF\xBC\x9D"
                                    "102")),
                     "C.UTF-8",
                     -1,
                     {{"right", 102}}});
    cases.push_back({"colon_for_the_equals_sign", Beside(Replace(Good, "right=68", "right:70"))});
    cases.push_back({"setting_commented_out", Beside(Replace(Good, "right=68", ";right=70"))});
    cases.push_back(
        {"key_under_another_section", Beside(Replace(Good, "right=68\r\n", "") + "[other]\r\nright=70\r\n")});
    cases.push_back({"key_misspelt_in_main_and_under_another_section",
                     Beside(Replace(Good, "right=68", "rigth=74") + "[other]\r\nright=70\r\n"),
                     "C.UTF-8",
                     -1,
                     {{"right", 70}, {"right", 74}}});
    cases.push_back({"key_without_equals_first", Beside(Replace(Good, "left=65", "left\r\nleft=65"))});
    cases.push_back({"utf16_with_bom", Beside(Utf16(Good))});
    cases.push_back({"utf8_bom", Beside("\xEF\xBB\xBF" + Good)});
    cases.push_back({"lf_only", Beside(Replace(Good, "\r\n", "\n"))});
    cases.push_back({"cr_only", Beside(Replace(Good, "\r\n", "\r"))});
    cases.push_back({"binary_garbage", Beside(Garbage(64 * 1024))});
    cases.push_back({"nul_after_a_whole_main_block", Beside(Good + std::string("\0garbage\r\n", 10))});
    std::string farMain;
    while (farMain.size() < 10u << 20)
        farMain += "; a comment line that pushes [main] past the first 8 MB of the file, as notes might\r\n";
    cases.push_back({"main_past_the_first_8_mb", Beside(farMain + Good)});
    cases.push_back({"missing_file", [](const GameFolders& f) {
                         return std::pair{f.plugins, std::string("velbrook.asi")};
                     }});
    cases.push_back({"folder_in_its_place", [](const GameFolders& f) {
                         fs::create_directories(f.plugins + "/velbrook.ini/inside");
                         return std::pair{f.plugins, std::string("velbrook.asi")};
                     }});
    cases.push_back({"plugin_path_of_259_characters", Deep(259, "velbrook.asi")});
    cases.push_back({"plugin_path_of_260_characters", Deep(260, "velbrook-renamed.asi")});
    cases.push_back({"plugin_path_of_300_characters", Deep(300, "velbrook.asi")});
    const std::string katakana =
        "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0";  // "game": 0x83 0x51 0x81 0x5B 0x83 0x80 in 932
    cases.push_back({"folder_outside_the_ansi_code_page", InGameFolder(katakana)});
    // Code page 932: an odd count of double-byte letters before a backslash, one with a 0x5C trail byte.
    cases.push_back({"double_byte_folder_of_one_letter", InGameFolder("\xE8\xA1\xA8"), "ja_JP.UTF-8", 68});
    cases.push_back({"double_byte_folder_of_three_letters", InGameFolder(katakana), "ja_JP.UTF-8", 68});
    cases.push_back({"nul_bytes_at_the_end", Beside(Good + std::string(3, '\0'))});
    // NumLock as a key turns the Numpad keys off at its first press: the fix is another key.
    cases.push_back({"numlock_beside_numpad_keys",
                     Beside("[main]\r\nright=102\r\nleft=100\r\nmoveto=144\r\nsensitivity=2\r\n"),
                     "C.UTF-8",
                     102,
                     {{"moveto", 101}}});
    // Saved as ANSI in code page 1252: the no-break space is one, and the fix keeps the number after it.
    cases.push_back({"ansi_no_break_space",
                     Beside(SettingsWithRight("\xA0"
                                              "68")),
                     "de_DE.ISO-8859-1",
                     -1,
                     {{"right", 68}}});
    return cases;
}

// The findings' ids each agreement row must see in --json, in order ("none": no finding): they hold whatever
// the words say, so a rule deleted fails its row.
const std::map<std::string, std::vector<std::string>> AgreementIds = {
    {"ansi_no_break_space", {"setting.other-notation"}},
    {"binary_garbage", {"file.binary"}},
    {"colon_for_the_equals_sign", {"setting.without-equals", "unknown.not-key-value"}},
    {"cr_only", {"none"}},
    {"double_byte_folder_of_one_letter", {"plugin.copy-in-another-folder"}},
    {"double_byte_folder_of_three_letters", {"plugin.copy-in-another-folder"}},
    {"duplicate_keys", {"setting.set-twice", "setting.set-twice"}},
    {"duplicate_sections", {"file.main-twice"}},
    {"empty_file", {"file.empty"}},
    {"folder_in_its_place", {"file.is-a-folder"}},
    {"folder_outside_the_ansi_code_page", {"plugin.path-not-ansi", "plugin.copy-in-another-folder"}},
    {"full_width_equals_sign", {"setting.without-equals", "unknown.not-key-value"}},
    {"hexadecimal_throughout_the_file",
     {"setting.no-key", "setting.hexadecimal-throughout", "setting.hexadecimal-throughout"}},
    {"key_above_main", {"setting.under-another-section"}},
    {"key_misspelt", {"setting.misspelt"}},
    {"key_misspelt_in_main_and_under_another_section",
     {"setting.under-another-section", "unknown.misspelt-beside-another-line"}},
    {"key_under_an_empty_section", {"setting.under-another-section"}},
    {"key_under_another_section", {"setting.under-another-section"}},
    {"key_without_equals_first", {"setting.no-value", "setting.set-twice"}},
    {"lf_only", {"none"}},
    {"main_past_the_first_8_mb", {"file.past-8-mb", "file.no-main-in-8-mb"}},
    {"main_with_a_blank_inside", {"none"}},
    {"main_with_a_comment", {"none"}},
    {"main_with_two_brackets", {"file.no-main"}},
    {"main_without_its_bracket", {"file.no-main"}},
    {"missing_file", {"file.missing"}},
    {"nul_after_a_whole_main_block", {"file.nul-bytes-read"}},
    {"nul_bytes_at_the_end", {"file.nul-bytes-at-end"}},
    {"numlock_beside_numpad_keys", {"keys.numlock-turns-the-numpad-off", "keys.numpad-needs-numlock"}},
    {"plugin_path_of_259_characters", {"engine.download"}},
    {"plugin_path_of_260_characters", {"plugin.path-too-long", "engine.download"}},
    {"plugin_path_of_300_characters", {"plugin.path-too-long", "engine.download"}},
    {"section_in_capitals", {"none"}},
    {"sensitivity_260", {"setting.step-out-of-range"}},
    {"sensitivity_300", {"setting.step-turns-nothing"}},
    {"sensitivity_5", {"setting.step-turns-nothing"}},
    {"setting_commented_out", {"setting.commented-out"}},
    {"settings_split_with_a_look_alike", {"setting.in-a-look-alike", "file.look-alike-beside"}},
    {"step_in_a_second_main", {"setting.under-a-second-main", "file.main-twice"}},
    {"step_in_another_section", {"setting.under-another-section"}},
    {"two_settings_on_one_line", {"setting.after-another-setting", "setting.rest-ignored"}},
    {"utf16_with_bom", {"none"}},
    {"utf8_bom", {"file.bom-before-main"}},
    {"value_arabic_indic_digits", {"setting.other-notation"}},
    {"value_arrow_character", {"setting.key-name"}},
    {"value_arrow_right", {"setting.key-name"}},
    {"value_beyond_32_bits", {"setting.out-of-range"}},
    {"value_binary_prefix", {"setting.rest-ignored"}},
    {"value_capital_x", {"setting.other-notation"}},
    {"value_curly_quotes", {"setting.other-notation"}},
    {"value_digits_then_letters", {"setting.rest-ignored"}},
    {"value_empty", {"setting.no-value"}},
    {"value_far_beyond_32_bits", {"setting.no-key"}},
    {"value_full_width_digits", {"setting.other-notation"}},
    {"value_hex", {"none"}},
    {"value_hex_letters", {"setting.hexadecimal-letters"}},
    {"value_hex_list_numpad", {"setting.no-key"}},
    {"value_hex_list_right_arrow", {"setting.unusual-key"}},
    {"value_key_name", {"setting.key-name"}},
    {"value_keypad_6", {"setting.key-name"}},
    {"value_leading_blanks", {"none"}},
    {"value_letters", {"setting.not-a-number"}},
    {"value_minus_one", {"setting.no-key"}},
    {"value_negative", {"setting.unusual-key"}},
    {"value_no_break_space", {"setting.other-notation"}},
    {"value_numpad_name", {"setting.key-name"}},
    {"value_octal", {"setting.rest-ignored"}},
    {"value_quoted", {"none"}},
    {"value_thirty_zeros", {"setting.no-key"}},
    {"value_trailing_comment", {"none"}},
    {"value_value_321", {"setting.out-of-range"}},
    {"value_vk_name", {"setting.key-name-taken"}},
    {"value_windows_key", {"setting.takes-the-focus"}},
};

void PrintTo(const AgreementCase& c, std::ostream* os)
{
    *os << c.name;
}

class Agreement : public ::testing::TestWithParam<AgreementCase> {};

// The numbers are the platform's: the test asserts that both programs see the same ones.
TEST_P(Agreement, PluginUsesWhatTheCheckerSays)
{
    const AgreementCase& c = GetParam();
    GameFolders folders = MakeGameFolders("check-agree-" + c.name, "complete");
    folders.locale = c.locale;
    const auto [folder, name] = c.setUp(folders);

    // In English whatever the row's locale: the words read here are the English ones.
    const RunResult check = Check(folders, {WindowsPath(folder + "/" + name), "--lang", "en"});
    ASSERT_GE(check.exitCode, 0) << check.out << check.err;
    ASSERT_LE(check.exitCode, 2) << check.out << check.err;
    // The folder's path whole: beside its label, or on the line below where the two do not fit a line.
    EXPECT_TRUE(check.out.find("Folder:   " + WindowsPath(folder) + "\n") != std::string::npos ||
                check.out.find("Folder:\n" + WindowsPath(folder) + "\n") != std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("Plugin:   " + name + ", version " VELBROOK_VERSION), std::string::npos) << check.out;
    std::map<std::string, int> uses = CheckerUses(check.out);
    ASSERT_EQ(uses.size(), 4u) << check.out;

    if (c.right >= 0) {
        EXPECT_EQ(uses["right"], c.right) << "not the settings beside the plugin\n" << check.out;
    }

    const PluginSeen seen = RunPlugin(folders, folder, name);
    ASSERT_EQ(seen.polled.size(), 3u) << "the plugin did not poll its keys";
    EXPECT_EQ(seen.polled[0], uses["right"]) << check.out;
    EXPECT_EQ(seen.polled[1], uses["left"]) << check.out;
    EXPECT_EQ(seen.polled[2], uses["moveto"]) << check.out;
    const int s = uses["sensitivity"];
    EXPECT_EQ(seen.firstTurn, s >= 1 && s <= 4 ? "rotate z " + std::to_string(s * 100) : "") << check.out;

    // The findings by id, from --json (checked against the schema).
    const auto named = AgreementIds.find(c.name);
    ASSERT_NE(named, AgreementIds.end()) << "the row names no finding id";
    int status = -1;
    const std::vector<std::string> ids = CheckedIds(folders, {WindowsPath(folder + "/" + name)}, status);
    EXPECT_EQ(status, check.exitCode);
    EXPECT_EQ(ids, named->second == std::vector<std::string>{"none"} ? std::vector<std::string>() : named->second)
        << check.out;

    // Every fix the report prints, made as printed, does on the real plugin what it says, and no other key
    // gets worse.
    const std::string settings = ReadTestFile(folder + "/velbrook.ini");
    if (settings.empty() || settings.find('\0') != std::string::npos || settings.rfind("\xEF\xBB\xBF", 0) == 0)
        return;  // the test's edit is for plain 8-bit text
    const std::vector<std::pair<std::string, int>> printed = PrintedFixes(check.out);
    for (const auto& fix : c.fixes)
        EXPECT_NE(std::find(printed.begin(), printed.end(), fix), printed.end())
            << "no fix " << fix.first << "=" << fix.second << "\n"
            << check.out;
    for (const auto& [key, value] : printed) {
        WriteTestFile(folder + "/velbrook.ini", WithSetting(settings, key, value));
        const PluginSeen fixed = RunPlugin(folders, folder, name);
        ASSERT_EQ(fixed.polled.size(), 3u);
        const char* const keys[] = {"right", "left", "moveto"};
        if (key != "sensitivity") {
            EXPECT_TRUE(KeyCodes(folders).count(value) == 1)
                << "the fix names code " << value << ", which no key sends";
        }
        for (size_t k = 0; k < 3; ++k) {
            const int wanted = key == keys[k] ? value : seen.polled[k];  // the others as they were
            EXPECT_EQ(fixed.polled[k], wanted) << "after the fix " << key << "=" << value << ", " << keys[k] << "\n"
                                               << check.out;
        }
        if (key == "sensitivity") {
            EXPECT_EQ(fixed.firstTurn, "rotate z " + std::to_string(value * 100)) << check.out;
        }
        WriteTestFile(folder + "/velbrook.ini", settings);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Agreement, ::testing::ValuesIn(AgreementCases()),
                         [](const ::testing::TestParamInfo<AgreementCase>& p) { return p.param.name; });

// A mod manager's loop on the real checker: it makes the --json edit of the first ERROR that has one (reading
// no word of the texts), checks again, and so on, until no ERROR is left; the real plugin then polls the keys
// the last report's rows give, and turns by its step.
TEST(Agreement, MakingTheJsonEditsInTurnLeavesTheKeysThePluginPolls)
{
    GameFolders f = MakeGameFolders("agreement-json-edits", "complete");
    const std::string ini = f.plugins + "/velbrook.ini";
    WriteTestFile(ini, "; keys\r\n[settings]\r\nright=4A\r\nleft=0\r\nmoveto=abc\r\nsensitivity=9\r\n");
    const std::string document = f.root + "/edit.json";
    const std::string edit = "/usr/bin/python3 '" + std::string(VELBROOK_SOURCE_DIR) + "/tests/apply_json_edit.py' '" +
        document + "' '" + ini + "'";
    std::vector<std::string> made;
    RunResult run;
    for (int round = 0; round < 10; ++round) {
        run = Check(f, {WindowsPath(f.plugins), "--json"});
        WriteTestFile(document, run.out);
        FILE* pipe = popen(edit.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char id[128] = {};
        const bool got = std::fgets(id, sizeof id, pipe) != nullptr;
        if (pclose(pipe) != 0 || !got)
            break;
        made.push_back(std::string(id, std::strcspn(id, "\n")));
    }
    // The missing [main] first, then each setting's.
    ASSERT_FALSE(made.empty()) << run.out;
    EXPECT_EQ(made[0], "file.no-main") << ReadTestFile(ini);
    EXPECT_LE(made.size(), 5u) << ReadTestFile(ini);
    EXPECT_LE(run.exitCode, 1) << ReadTestFile(ini) << run.out;
    const std::string report = Check(f, {WindowsPath(f.plugins), "--lang", "en"}).out;
    const std::map<std::string, int> uses = CheckerUses(report);
    const PluginSeen seen = RunPlugin(f, f.plugins, "velbrook.asi");
    EXPECT_EQ(seen.polled, (std::vector<int>{uses.at("right"), uses.at("left"), uses.at("moveto")})) << report;
    EXPECT_EQ(seen.firstTurn, "rotate z " + std::to_string(uses.at("sensitivity") * 100)) << report;
    for (const int code : seen.polled)
        EXPECT_NE(code, 0) << report;
}

}  // namespace
