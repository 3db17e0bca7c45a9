// The real velbrook-check.exe under Wine: it agrees with what the real plugin polls and sends in the same
// folder, answers each argument form with its exit status, reads only, and never waits for input.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "../loop_cases.h"
#include "check/text.h"
#include "velbrook_config.h"
#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

const char* const Settings[] = {"right", "left", "moveto", "sensitivity"};

RunResult Check(const GameFolders& folders, std::vector<std::string> args)
{
    args.push_back("--no-pause");
    return RunProgram(folders, Checker, args);
}

// The "plugin uses" column of the checker's report, by setting.
std::map<std::string, int> CheckerUses(const std::string& report)
{
    std::map<std::string, int> uses;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        // The columns are console cells: a value with letters outside ASCII takes more bytes than cells.
        size_t at = 0;
        while (at < line.size() && CellWidth(line.substr(0, at)) < 30)
            ++at;
        if (CellWidth(line) < 35 || CellWidth(line.substr(0, at)) != 30)
            continue;
        const std::string key = line.substr(5, line.find(' ', 5) - 5);
        for (const char* s : Settings)
            if (key == s && line.find_first_not_of(' ', at) < at + 4)
                uses[key] = std::stoi(line.substr(at, 4));
    }
    return uses;
}

// The settings a report's fixes write, as printed: "Fix: write right=74", "Fix: add left=76 (L) ...",
// "Fix: rename rigth to right, keeping its value: right=74", each once.
std::vector<std::pair<std::string, int>> PrintedFixes(const std::string& report)
{
    std::vector<std::pair<std::string, int>> fixes;
    const std::string text = Flattened(report);
    static const std::regex fix("Fix: [^.]*?\\b(right|left|moveto|sensitivity)=([0-9]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), fix), end; it != end; ++it) {
        const std::string key = (*it)[1];
        const std::pair<std::string, int> written{key, std::stoi((*it)[2])};
        if (std::find(fixes.begin(), fixes.end(), written) == fixes.end())
            fixes.push_back(written);
    }
    return fixes;
}

// A settings text with key=value in the first section that the reader takes as [main] (the name up to
// the last ']', blanks aside), in place of the key's first line there or right after the [main] line.
std::string WithSetting(const std::string& text, const std::string& key, int value)
{
    const auto folded = [](std::string t) {
        t.erase(0, t.find_first_not_of(" \t\r"));
        t.erase(t.find_last_not_of(" \t\r") + 1);
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
        return t;
    };
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::string setting = key + "=" + std::to_string(value) + "\r";
    int main = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string t = folded(lines[i]);
        const bool section = !t.empty() && t[0] == '[' && t.find(']') != std::string::npos;
        if (section && main >= 0)
            break;
        if (section && folded(t.substr(1, t.rfind(']') - 1)) == "main") {
            main = static_cast<int>(i);
        } else if (main >= 0 && folded(t.substr(0, t.find('='))) == key) {
            lines[i] = setting;
            main = -2;
            break;
        }
    }
    // With no [main] the reader takes, a user edits the key's line where it is, as the fix names it.
    for (size_t i = 0; main == -1 && i < lines.size(); ++i)
        if (folded(lines[i].substr(0, lines[i].find('='))) == key) {
            lines[i] = setting;
            main = -2;
        }
    if (main == -1)
        lines.insert(lines.begin(), "[main]\r");
    if (main != -2)
        lines.insert(lines.begin() + (main == -1 ? 1 : main + 1), setting);
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// The codes that some key sends, as the checker's --codes lists them.
const std::set<int>& KeyCodes(const GameFolders& folders)
{
    static const std::set<int> codes = [&] {
        std::set<int> found;
        std::istringstream lines(RunProgram(folders, Checker, {"--codes"}).out);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 7 && std::isdigit(static_cast<unsigned char>(line[4])) && line.compare(5, 2, "  ") == 0)
                found.insert(std::stoi(line.substr(0, 5)));  // "   74  J"
        return found;
    }();
    return codes;
}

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
    // Saved as ANSI in code page 1252: the no-break space is one, and the fix keeps the number after it.
    cases.push_back({"ansi_no_break_space", Beside(SettingsWithRight("\xA0" "68")), "de_DE.ISO-8859-1", -1,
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

    const RunResult check = Check(folders, {WindowsPath(folder + "/" + name)});
    ASSERT_GE(check.exitCode, 0) << check.out << check.err;
    ASSERT_LE(check.exitCode, 2) << check.out << check.err;
    if (folder.find(' ') == std::string::npos) {  // a path without blanks is never wrapped
        EXPECT_NE(check.out.find("Folder:   " + WindowsPath(folder) + "\n"), std::string::npos) << check.out;
    }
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

struct ArgumentCase {
    std::string name;
    std::string settings;  // written beside the plugin; empty for none
    std::function<std::vector<std::string>(const GameFolders&)> args;
    int status;
    std::string says;  // in the output, or on standard error for status 3
};

std::vector<ArgumentCase> ArgumentCases()
{
    const auto plugins = [](const GameFolders& f) { return WindowsPath(f.plugins); };
    const std::string dup = Good + "right=70\r\n";
    return {
        {"folder", Good, [=](const GameFolders& f) { return std::vector{plugins(f)}; }, 0,
         "Result: 0 errors, 0 warnings"},
        {"plugin_file", Good, [=](const GameFolders& f) { return std::vector{plugins(f) + "\\velbrook.asi"}; }, 0,
         "Result: 0 errors"},
        {"settings_file", Good, [=](const GameFolders& f) { return std::vector{plugins(f) + "\\velbrook.ini"}; }, 0,
         "Result: 0 errors"},
        {"relative_folder", Good, [](const GameFolders&) { return std::vector<std::string>{"..\\game\\plugins"}; }, 0,
         "game\\plugins\n"},
        {"warnings_only", dup, [=](const GameFolders& f) { return std::vector{plugins(f)}; }, 1,
         "Result: 0 errors, 1 warning,"},
        {"errors", "[main]\r\nright=68\r\n", [=](const GameFolders& f) { return std::vector{plugins(f)}; }, 2, "ERROR"},
        {"no_such_path", Good, [=](const GameFolders& f) { return std::vector{plugins(f) + "\\nothing"}; }, 3,
         "no such file or folder"},
        {"other_file", Good, [](const GameFolders& f) { return std::vector{WindowsPath(f.game + "/launcher.exe")}; }, 3,
         "not a folder"},
        {"two_paths", Good,
         [=](const GameFolders& f) {
             return std::vector{plugins(f), plugins(f)};
         },
         3, "one folder or file"},
        {"unknown_option", Good, [](const GameFolders&) { return std::vector<std::string>{"--frobnicate"}; }, 3,
         "unknown option"},
        {"help", Good, [](const GameFolders&) { return std::vector<std::string>{"--help"}; }, 0,
         "usage: velbrook-check"},
        {"help_slash", Good, [](const GameFolders&) { return std::vector<std::string>{"/?"}; }, 0,
         "usage: velbrook-check"},
        {"version", Good, [](const GameFolders&) { return std::vector<std::string>{"--version"}; }, 0,
         "velbrook-check " VELBROOK_VERSION},
        {"codes", Good, [](const GameFolders&) { return std::vector<std::string>{"--codes"}; }, 0,
         "  102  Numpad 6 (NumLock on)"},
        {"codes_slash", Good, [](const GameFolders&) { return std::vector<std::string>{"/codes"}; }, 0,
         "  102  Numpad 6 (NumLock on)"},
        {"an_option_in_capitals", Good, [](const GameFolders&) { return std::vector<std::string>{"/CODES"}; }, 0,
         "  102  Numpad 6 (NumLock on)"},
        {"help_word_slash", Good, [](const GameFolders&) { return std::vector<std::string>{"/help"}; }, 0,
         "usage: velbrook-check"},
        {"version_slash", Good, [](const GameFolders&) { return std::vector<std::string>{"/version"}; }, 0,
         "velbrook-check " VELBROOK_VERSION},
        {"no_pause_slash", Good,
         [=](const GameFolders& f) {
             return std::vector{plugins(f), std::string("/no-pause")};
         },
         0, "Result: 0 errors"},
        // cmd's quoting rule leaves a quote where a quoted path ended in a backslash.
        {"trailing_quote", Good, [=](const GameFolders& f) { return std::vector{plugins(f) + "\""}; }, 0,
         "Result: 0 errors"},
    };
}

void PrintTo(const ArgumentCase& c, std::ostream* os)
{
    *os << c.name;
}

class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, ExitStatusAndWhatItSays)
{
    const ArgumentCase& c = GetParam();
    const GameFolders folders = MakeGameFolders("check-args-" + c.name, "complete");
    if (!c.settings.empty())
        WriteTestFile(folders.plugins + "/velbrook.ini", c.settings);
    const RunResult run = Check(folders, c.args(folders));
    std::string out = run.out, err = run.err;
    std::erase(err, '\r');
    EXPECT_EQ(run.exitCode, c.status) << out << err;
    if (c.status == 3) {
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line on standard error: " << err;
        EXPECT_EQ(out, "");
    } else {
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    // Only a path may run past 80 columns, and only one of this test's, which the report prints whole.
    const std::string root = WindowsPath(folders.root);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.size() <= 80 || line.find(root) != std::string::npos) << "over 80 columns: " << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, Arguments, ::testing::ValuesIn(ArgumentCases()),
                         [](const ::testing::TestParamInfo<ArgumentCase>& p) { return p.param.name; });

// A DLL for 64-bit x86 as its headers say, and nothing more: enough for any reader of its headers.
std::string Dll64()
{
    std::string bytes(0x200, '\0');
    bytes.replace(0, 2, "MZ");
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    bytes[0x44] = static_cast<char>(0x64);  // machine 0x8664
    bytes[0x45] = static_cast<char>(0x86);
    bytes[0x54] = static_cast<char>(0xF0);  // optional header size
    bytes[0x56] = 0x22;                     // an executable DLL image
    bytes[0x57] = 0x20;
    bytes[0x58] = 0x0B;  // PE32+
    bytes[0x59] = 0x02;
    return bytes;
}

// Where the files are: the checker names what is misplaced by full path, and its verdict is what the real
// plugin does in that layout.
struct PlacementCase {
    std::string name;
    std::string engineVariant;
    // Lays out the files below the game folder (which holds decoy settings); returns the checker's arguments.
    std::function<std::vector<std::string>(const GameFolders&)> setUp;
    int status;
    // The findings' ids that --json must list, in order ("none": no finding); none for a check that cannot
    // run (status 3).
    std::vector<std::string> ids;
    std::vector<std::string> says;  // each in the report (on standard error for status 3), blanks aside
    std::string never = "";
    std::string box = "";          // the message box the real plugin shows in this layout, if any
    std::vector<int> polled = {};  // or the codes it polls
    // The rename that the report's fix asks for (from, to, in the plugins folder) and the codes polled after it.
    std::pair<std::pair<std::string, std::string>, std::vector<int>> renamed = {};
};

std::vector<PlacementCase> PlacementCases()
{
    const auto in = [](const std::string& folder) { return std::vector{WindowsPath(folder)}; };
    const std::string incomplete =
        "ScriptDragon engine dll `ScriptDragon.dll` has not all needed functions inside, exiting";
    const std::string missing =
        "Can't load ScriptDragon.dll, download latest version from " VELBROOK_DOWNLOAD_HOST "/Files/tes/";
    return {
        {"settings_one_folder_up",
         "complete",
         [=](const GameFolders& f) { return in(f.plugins); },
         2,
         {"file.missing"},
         {"A velbrook.ini is in ", "game\\velbrook.ini, where the plugin does not look",
          "Fix: move it into this folder."},
         "",
         "",
         {0, 0, 0}},
        // The game folder given: the report is about the plugin's folder below it, whose file is missing, and
        // names the game folder's file that no plugin reads.
        {"game_folder_checked",
         "complete",
         [=](const GameFolders& f) { return in(f.game); },
         2,
         {"file.missing"},
         {"game\\plugins, where velbrook.asi is, below the folder given (",
          "No plugin reads the velbrook.ini in the folder given",
          "There is no velbrook.ini beside velbrook.asi: the plugin uses 0 for every setting",
          "game\\velbrook.ini, where the plugin does not look"},
         "will do what the file says",
         "",
         {0, 0, 0}},
        {"another_plugin_given_by_its_path",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             fs::copy_file(f.game + "/ScriptDragon.dll", f.plugins + "/other.asi");
             return std::vector{WindowsPath(f.plugins + "/other.asi")};
         },
         2,
         {"plugin.foreign", "file.no-plugin-near"},
         {"\"other.asi\" is not velbrook", "The copies of velbrook in this folder: velbrook.asi."},
         "will do what the file says"},
        {"plugin_two_folders_down",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.game + "/velbrook.ini");
             PlacePlugin(f.game + "/Data/asi");
             WriteTestFile(f.game + "/Data/asi/velbrook.ini", Good);
             fs::remove_all(f.plugins);
             return in(f.game);
         },
         0,
         {"none"},
         {"game\\Data\\asi, where velbrook.asi is, below the folder given (", "Folder: ",
          "game\\Data\\asi Plugin: velbrook.asi, version", "the plugin will do what the file says."},
         "no key does anything"},
        // The plugin's folder is looked for one and two levels down, not three.
        {"plugin_three_folders_down",
         "complete",
         [=](const GameFolders& f) {
             fs::remove_all(f.plugins);
             PlacePlugin(f.game + "/a/b/c");
             WriteTestFile(f.game + "/a/b/c/velbrook.ini", Good);
             return in(f.game);
         },
         1,
         {"file.no-plugin-near"},
         {"No copy of the plugin is in this folder or a folder below it"},
         "below the folder given"},
        // Copies in two folders below: each is checked in turn, and the status is the worse one's.
        {"copies_in_two_folders_below",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.game + "/velbrook.ini");
             PlacePlugin(f.game + "/asi");
             WriteTestFile(f.game + "/asi/velbrook.ini", Good);
             WriteTestFile(f.plugins + "/velbrook.ini",
                           "[main]\r\nright=0\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
             return in(f.game);
         },
         2,
         {"plugin.copy-in-another-folder", "setting.no-key", "plugin.copy-in-another-folder"},
         {"one of the 2 folders below the folder given (", "game\\asi Plugin: velbrook.asi",
          "game\\plugins Plugin: velbrook.asi", "This game has another copy of the plugin",
          "the plugin will not do what the file seems to say."},
         "",
         "",
         {0, 65, 77}},
        // A copy in the game folder and one in plugins: checked from either folder, the other copy is named
        // with its keys.
        {"copies_in_the_game_folder_and_plugins",
         "complete",
         [=](const GameFolders& f) {
             PlacePlugin(f.game);
             WriteTestFile(f.game + "/velbrook.ini", "[main]\r\nright=70\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
             WriteTestFile(f.plugins + "/velbrook.ini",
                           "[main]\r\nright=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
             return in(f.plugins);
         },
         1,
         {"plugin.copy-in-another-folder"},
         {"This game has another copy of the plugin, in another of its folders: ",
          "game\\velbrook.asi (right=70, left=65, moveto=77, sensitivity=2). The engine may load both, and then both "
          "sets of keys act. Fix: remove the copy that is not meant."},
         "will do what the file says",
         "",
         {74, 65, 77}},
        {"copies_in_the_game_folder_and_plugins_checked_from_the_game",
         "complete",
         [=](const GameFolders& f) {
             PlacePlugin(f.game);
             WriteTestFile(f.game + "/velbrook.ini", "[main]\r\nright=70\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
             WriteTestFile(f.plugins + "/velbrook.ini",
                           "[main]\r\nright=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
             return in(f.game);
         },
         1,
         {"plugin.copy-in-another-folder", "engine.not-near"},
         {"This game has another copy of the plugin, in another of its folders: ",
          "game\\plugins\\velbrook.asi (right=74, left=65, moveto=77, sensitivity=2). The engine may load both"},
         "will do what the file says",
         "",
         {74, 65, 77}},
        // A mod manager keeps the plugin in mods\SomeMod beside the game folder, and shows it to the game through
        // a virtual folder: the game folder's report names that copy and its keys, and calls no key dead.
        {"a_mod_managers_copy",
         "complete",
         [=](const GameFolders& f) {
             fs::remove_all(f.plugins);
             PlacePlugin(f.root + "/mods/SomeMod");
             WriteTestFile(f.root + "/mods/SomeMod/velbrook.ini",
                           "[main]\r\nright=74\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\n");
             return in(f.game);
         },
         1,
         {"file.plugin-in-a-mod-folder"},
         {"The plugin is not in this folder or a folder below it, but in a mod manager's folder: ",
          "mods\\SomeMod\\velbrook.asi (right=74, left=76, moveto=75, sensitivity=2).",
          "mods\\SomeMod\"), or run velbrook-check from the manager as one of its programs.",
          "the plugin is in a mod manager's folder: check that folder."},
         "no key does anything"},
        // The unpacked zip beside an installer, in a Downloads folder: known by its own files, whatever the
        // folders above hold.
        {"the_download_folder",
         "",
         [=](const GameFolders& f) {
             const std::string zip = f.root + "/Downloads/velbrook-win32";
             PlacePlugin(zip);
             WriteTestFile(zip + "/velbrook.ini", Good);
             fs::copy_file(Checker, zip + "/velbrook-check.exe");
             WriteTestFile(zip + "/INSTALL.txt", "Installing velbrook\r\n");
             WriteTestFile(zip + "/LICENSE.txt", "MIT\r\n");
             fs::copy_file(f.game + "/launcher.exe", f.root + "/Downloads/setup.exe");
             return in(zip);
         },
         1,
         {"engine.download"},
         {"As velbrook-check.exe, INSTALL.txt and LICENSE.txt are beside the plugin",
          "this looks like the download, not a game's plugin folder",
          "no game is near, so nothing loads the plugin from this folder."},
         "will do what the file says"},
        {"three_copies",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             PlacePlugin(f.plugins, "velbrook - Copy.asi");
             PlacePlugin(f.plugins, "velbrook_old.asi");
             return in(f.plugins);
         },
         1,
         {"plugin.copies"},
         {"3 copies of the plugin are in this folder: velbrook - Copy.asi, velbrook.asi, velbrook_old.asi. An engine "
          "that loads every .asi file runs each copy, so each key acts once per copy."}},
        {"a_copy_with_a_capital_ending",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             PlacePlugin(f.plugins, "velbrook - Copy.ASI");
             return in(f.plugins);
         },
         1,
         {"plugin.copies"},
         {"2 copies of the plugin are in this folder: velbrook - Copy.ASI, velbrook.asi."}},
        {"plugin_with_an_extra_ending",
         "complete",
         [=](const GameFolders& f) {
             fs::rename(f.plugins + "/velbrook.asi", f.plugins + "/velbrook.asi.dll");
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"plugin.not-asi", "file.no-plugin-near"},
         {"does not load \"velbrook.asi.dll\"", "Fix: rename it to velbrook.asi (Explorer hides"}},
        {"settings_with_an_extra_ending",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini.txt", Good);
             return in(f.plugins);
         },
         2,
         {"file.missing"},
         {"\"velbrook.ini.txt\" is here. Fix: rename it to velbrook.ini (Explorer hides"},
         "",
         "",
         {0, 0, 0}},
        {"settings_copy_name",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook (1).ini", Good);
             return in(f.plugins);
         },
         2,
         {"file.missing"},
         {"\"velbrook (1).ini\" is here. Fix: rename it to velbrook.ini."},
         "Explorer"},
        {"dropped_settings_look_alike",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini.txt", Good);
             return std::vector{WindowsPath(f.plugins + "/velbrook.ini.txt")};
         },
         2,
         {"file.missing"},
         {"\"velbrook.ini.txt\" is here. Fix: rename it to velbrook.ini"}},
        {"dropped_plugin_look_alike",
         "complete",
         [=](const GameFolders& f) {
             fs::rename(f.plugins + "/velbrook.asi", f.plugins + "/velbrook.asi.dll");
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return std::vector{WindowsPath(f.plugins + "/velbrook.asi.dll")};
         },
         2,
         {"plugin.not-asi", "file.no-plugin-near"},
         {"Fix: rename it to velbrook.asi"}},
        {"blanks_without_quotes",
         "complete",
         [=](const GameFolders& f) {
             PlacePlugin(f.game + "/my plugins");
             return std::vector{WindowsPath(f.game) + "\\my", std::string("plugins")};
         },
         3,
         {},
         {"a path with blanks must be in quotes: velbrook-check \""}},
        // Only the backup that --set-keys kept is left: renamed as the report says, it gives the plugin its keys.
        {"only_the_backup_left",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.game + "/velbrook.ini");
             WriteTestFile(f.plugins + "/velbrook.ini.bak", Good);
             return in(f.plugins);
         },
         2,
         {"file.missing"},
         {"velbrook.ini.bak, the old file that velbrook-check --set-keys kept, is here. Fix: rename it to "
          "velbrook.ini to put it back"},
         "",
         "",
         {0, 0, 0},
         {{"velbrook.ini.bak", "velbrook.ini"}, {68, 65, 77}}},
        {"engine_lacking_an_entry",
         "missing-dyn_cast",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"engine.incomplete"},
         {"lacks dyn_cast: when the plugin binds to it, it shows \"" + incomplete + "\" and the game closes."},
         "",
         incomplete},
        // The engine cut short, as by a download that did not finish: Windows' loader refuses it.
        {"engine_cut_short",
         "",
         [=](const GameFolders& f) {
             const std::string engine =
                 ReadTestFile(std::string(VELBROOK_WINDOWS_BUILD) + "/standin/complete/ScriptDragon.dll");
             WriteTestFile(f.game + "/ScriptDragon.dll", engine.substr(0, engine.size() / 2));
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"engine.damaged"},
         {"ScriptDragon.dll in ", "is damaged: its headers or sections run past the end of the file", missing},
         "lacks",
         missing},
        {"engine_for_64_bit_windows",
         "",
         [=](const GameFolders& f) {
             WriteTestFile(f.game + "/ScriptDragon.dll", Dll64());
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"engine.not-a-32-bit-dll"},
         {"ScriptDragon.dll in ", "is a Windows DLL for another processor (a 64-bit one)", missing},
         "",
         missing},
    };
}

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, TheCheckerNamesWhatIsMisplacedAndThePluginAgrees)
{
    const PlacementCase& c = GetParam();
    const GameFolders folders = MakeGameFolders("check-place-" + c.name, c.engineVariant);
    const std::vector<std::string> args = c.setUp(folders);
    const RunResult run = Check(folders, args);
    std::string err = run.err;
    std::erase(err, '\r');
    const std::string report = Flattened(c.status == 3 ? err : run.out);
    EXPECT_EQ(run.exitCode, c.status) << run.out << err;
    if (c.status != 3) {
        // The findings by id, from --json (checked against the schema): they hold whatever the words say.
        int status = -1;
        const std::vector<std::string> ids = CheckedIds(folders, args, status);
        EXPECT_EQ(status, c.status);
        ASSERT_FALSE(c.ids.empty()) << "the row names no finding id";
        EXPECT_EQ(ids, c.ids == std::vector<std::string>{"none"} ? std::vector<std::string>() : c.ids) << run.out;
    }
    for (const std::string& part : c.says)
        EXPECT_NE(report.find(Flattened(part)), std::string::npos) << "wanted: " << part << "\n" << run.out << err;
    EXPECT_TRUE(c.never.empty() || report.find(Flattened(c.never)) == std::string::npos) << run.out;

    if (!c.box.empty()) {
        const RunResult plugin = RunLauncher(folders, {WindowsPath(folders.plugins + "/velbrook.asi")}, true);
        const std::vector<MessageBoxCall> boxes = MessageBoxes(plugin.relay);
        ASSERT_EQ(boxes.size(), 1u) << plugin.out;
        EXPECT_TRUE(ShowsText(boxes[0], c.box)) << boxes[0].text;
    }
    if (!c.polled.empty()) {
        EXPECT_EQ(RunPlugin(folders, folders.plugins, "velbrook.asi").polled, c.polled);
    }
    if (const auto& [rename, after] = c.renamed; !after.empty()) {
        fs::rename(folders.plugins + "/" + rename.first, folders.plugins + "/" + rename.second);
        EXPECT_EQ(RunPlugin(folders, folders.plugins, "velbrook.asi").polled, after);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(PlacementCases()),
                         [](const ::testing::TestParamInfo<PlacementCase>& p) { return p.param.name; });

// Double-clicked, it checks its own folder, and a renamed plugin under its own name.
TEST(Checker, DoubleClickedBesideARenamedPluginChecksItUnderItsName)
{
    const GameFolders folders = MakeGameFolders("check-renamed", "complete");
    fs::rename(folders.plugins + "/velbrook.asi", folders.plugins + "/vb.asi");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    fs::copy_file(Checker, folders.plugins + "/velbrook-check.exe");
    const RunResult run = RunProgram(folders, folders.plugins + "/velbrook-check.exe", {"--no-pause"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Plugin:   vb.asi, version " VELBROOK_VERSION), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Copy velbrook.asi"), std::string::npos) << run.out;
}

// Double-clicked, it checks its own folder.
TEST(Checker, WithoutArgumentsChecksTheFolderItIsIn)
{
    const GameFolders folders = MakeGameFolders("check-own-folder", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    fs::copy_file(Checker, folders.plugins + "/velbrook-check.exe");
    const RunResult run = RunProgram(folders, folders.plugins + "/velbrook-check.exe", {});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Folder:   " + WindowsPath(folders.plugins) + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Engine:   ScriptDragon.dll found in the folder above"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Press Enter"), std::string::npos) << "it paused with its input not a console";
}

struct TerminalRun {
    int exitCode;  // -1 when it was still running at the deadline, and was killed
    std::string screen;
};

// Runs Wine in a pseudo-terminal, as from a Unix terminal: Wine then gives the program a console on it.
// With `pressEnter`, Enter is typed once the prompt shows, and again until the program ends (Wine turns
// the terminal's line mode off only when the program starts to read). Killed at the deadline, always.
// `typing`: each text is typed once the screen shows its prompt, in turn, before any Enter.
TerminalRun RunInTerminal(const GameFolders& folders, const std::vector<std::string>& argv, bool pressEnter,
                          const std::vector<std::pair<std::string, std::string>>& typing = {})
{
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        if (chdir(folders.working.c_str()) != 0)
            _exit(126);
        ExecWine(folders, argv, false, PrefixFor(folders, "velbrook-check.exe"));
    }
    TerminalRun run{-1, ""};
    if (child < 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto nextEnter = std::chrono::steady_clock::now();
    size_t typed = 0, seen = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got > 0)
                run.screen.append(buffer, static_cast<size_t>(got));
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            close(terminal);
            return run;
        }
        if (typed < typing.size()) {
            const size_t at = run.screen.find(typing[typed].first, seen);
            if (at != std::string::npos) {
                const std::string& keys = typing[typed].second;
                if (write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
                    break;
                seen = at + typing[typed].first.size();
                ++typed;
            }
            continue;
        }
        if (pressEnter && run.screen.find("Press Enter", seen) != std::string::npos &&
            std::chrono::steady_clock::now() >= nextEnter) {
            if (write(terminal, "\r", 1) != 1)
                break;
            nextEnter = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        }
    }
    kill(-child, SIGKILL);  // the child leads a session of its own: its whole group goes
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(terminal);
    ExpectNoWineCrash(argv.back(), run.screen);
    return run;
}

// In a console window of its own it waits for Enter, so that a double-click leaves the report on screen;
// in a console that cmd shares it never waits. Under Wine a program started from a terminal gets a
// console of its own.
TEST(Checker, WaitsForEnterOnlyInAConsoleOfItsOwn)
{
    const GameFolders folders = MakeGameFolders("check-terminal", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    // Beside the plugin, as a user keeps it: cmd /c drops the quotes of a build folder with blanks.
    fs::copy_file(Checker, folders.plugins + "/velbrook-check.exe");
    const std::string checker = WindowsPath(folders.plugins + "/velbrook-check.exe");
    const std::string folder = WindowsPath(folders.plugins);

    const TerminalRun shared = RunInTerminal(folders, {VELBROOK_WINE, "cmd", "/c", checker, folder}, false);
    EXPECT_EQ(shared.exitCode, 0) << "(-1: it waited for input under cmd)\n" << shared.screen;
    EXPECT_EQ(shared.screen.find("Press Enter"), std::string::npos) << shared.screen;

    // Its output sent to a file from a terminal: no prompt can be seen, so it never waits.
    const std::string report = folders.root + "/report.txt";
    const TerminalRun toFile = RunInTerminal(
        folders, {"/bin/sh", "-c", "exec \"$0\" \"$1\" \"$2\" > \"$3\"", VELBROOK_WINE, checker, folder, report},
        false);
    EXPECT_EQ(toFile.exitCode, 0) << "(-1: it waited with its output in a file)\n" << toFile.screen;
    EXPECT_NE(ReadTestFile(report).find("Result: "), std::string::npos) << toFile.screen;

    const TerminalRun own = RunInTerminal(folders, {VELBROOK_WINE, checker, folder}, true);
    EXPECT_EQ(own.exitCode, 0) << "(-1: Enter did not end it)\n" << own.screen;
    EXPECT_NE(own.screen.find("Press Enter to close (--no-pause never waits)."), std::string::npos) << own.screen;
}

// The key test in a console of its own ends at Esc, and never waits for Enter after it.
TEST(Checker, TheKeyTestNeverWaitsAtItsEnd)
{
    const GameFolders folders = MakeGameFolders("check-keys-end", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    fs::copy_file(Checker, folders.plugins + "/velbrook-check.exe");
    const std::string checker = WindowsPath(folders.plugins + "/velbrook-check.exe");
    const TerminalRun run =
        RunInTerminal(folders, {VELBROOK_WINE, checker, "--keys"}, false, {{"Esc ends", "j"}, {"74", "\x1b"}});
    EXPECT_EQ(run.exitCode, 0) << "(-1: it waited)\n" << run.screen;
    EXPECT_NE(run.screen.find("ends the key test"), std::string::npos) << run.screen;
    EXPECT_EQ(run.screen.find("Press Enter"), std::string::npos) << run.screen;
}

// A settings file that another program holds open without sharing: Windows' reader reads nothing from it,
// and the checker says so as an error. (The holder runs in the checker's Wine prefix, so the plugin, in a
// prefix of its own, cannot be run against the held file.)
TEST(Checker, AFileHeldOpenIsAnError)
{
    const GameFolders folders = MakeGameFolders("check-held", "complete");
    const std::string ini = folders.plugins + "/velbrook.ini";
    WriteTestFile(ini, Good);
    RunResult run = RunProgram(
        folders, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe",
        {"--press", "", "--hold", WindowsPath(ini), WindowsPath(Checker), WindowsPath(folders.plugins), "--no-pause"});
    std::erase(run.out, '\r');
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(Flattened(run.out).find("ERROR velbrook.ini cannot be opened (error 32"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("will do what the file says"), std::string::npos) << run.out;
}

// Double-clicked beside settings with a dead key, it offers to set the keys; S starts it on that folder,
// and the keys typed then are the ones the real plugin polls.
TEST(Checker, TheDoubleClickOffersToSetTheKeys)
{
    const GameFolders folders = MakeGameFolders("check-offer", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", "[main]\r\nright=68\r\nleft=0\r\nmoveto=77\r\nsensitivity=2\r\n");
    fs::copy_file(Checker, folders.plugins + "/velbrook-check.exe");
    const std::string checker = WindowsPath(folders.plugins + "/velbrook-check.exe");

    const TerminalRun run = RunInTerminal(folders, {VELBROOK_WINE, checker}, true,
                                          {{"Press S to set the keys", "s"},
                                           {"Turn right", "j"},
                                           {"Turn left", "l"},
                                           {"Move to the player", "k"},
                                           {"Turn step", "3"},
                                           {"Write them to", "y"}});
    EXPECT_EQ(run.exitCode, 0) << "(-1: it did not end)\n" << run.screen;
    EXPECT_NE(run.screen.find("Press S to set the keys by pressing them, or Enter to close."), std::string::npos)
        << run.screen;
    const PluginSeen seen = RunPlugin(folders, folders.plugins, "velbrook.asi");
    EXPECT_EQ(seen.polled, (std::vector<int>{74, 76, 75})) << run.screen;
    EXPECT_EQ(seen.firstTurn, "rotate z 300") << run.screen;

    // Where every key works it does not offer it.
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    const TerminalRun clean = RunInTerminal(folders, {VELBROOK_WINE, checker}, true);
    EXPECT_EQ(clean.exitCode, 0) << clean.screen;
    EXPECT_EQ(clean.screen.find("Press S"), std::string::npos) << clean.screen;
}

// Double-clicked in the game folder, where users drop tools: the report is about the plugin's folder below,
// whose dead key gives status 2 and the offer; the keys set then are the ones the real plugin polls there.
TEST(Checker, DoubleClickedInTheGameFolderItChecksThePluginsFolderBelow)
{
    const GameFolders folders = MakeGameFolders("check-game-folder-click", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", "[main]\r\nright=0\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
    const std::string decoy = ReadTestFile(folders.game + "/velbrook.ini");
    fs::copy_file(Checker, folders.game + "/velbrook-check.exe");
    const std::string checker = WindowsPath(folders.game + "/velbrook-check.exe");

    const RunResult report = RunProgram(folders, folders.game + "/velbrook-check.exe", {"--no-pause"});
    EXPECT_EQ(report.exitCode, 2) << report.out;
    const std::string flat = Flattened(report.out);
    EXPECT_NE(flat.find("game\\plugins, where velbrook.asi is, below the folder given ("), std::string::npos)
        << report.out;
    EXPECT_NE(flat.find("right 0 0 no key sends code 0"), std::string::npos) << report.out;
    EXPECT_EQ(flat.find("check that folder"), std::string::npos) << report.out;

    const TerminalRun run = RunInTerminal(folders, {VELBROOK_WINE, checker}, true,
                                          {{"Press S to set the keys", "s"},
                                           {"Turn right", "j"},
                                           {"Turn left", "l"},
                                           {"Move to the player", "k"},
                                           {"Turn step", "3"},
                                           {"Write them to", "y"}});
    EXPECT_EQ(run.exitCode, 0) << "(-1: it did not end)\n" << run.screen;
    const PluginSeen seen = RunPlugin(folders, folders.plugins, "velbrook.asi");
    EXPECT_EQ(seen.polled, (std::vector<int>{74, 76, 75})) << run.screen;
    EXPECT_EQ(seen.firstTurn, "rotate z 300") << run.screen;
    EXPECT_EQ(ReadTestFile(folders.game + "/velbrook.ini"), decoy) << "the game folder's file is not the plugin's";
}

// The key test in a real console: key and mouse records written into it come out as lines, with the
// settings of the folder; the harness stops a checker that does not end by itself within ten seconds.
TEST(Checker, TheKeyTestReadsTheConsolesOwnInput)
{
    const GameFolders folders = MakeGameFolders("check-keys", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini",
                  "[main]\r\nright=102\r\nleft=74\r\nmoveto=39\r\nsensitivity=2\r\n");
    const RunResult run = RunProgram(folders, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe",
                                     {WindowsPath(Checker), "--keys", WindowsPath(folders.plugins)});
    EXPECT_EQ(run.exitCode, 0) << "(124: it did not end at Esc)\n" << run.out << run.err;
    // It names the file it compares the keys with, and then shows each key.
    const size_t keys = run.out.find("press keys to see");
    ASSERT_NE(keys, std::string::npos) << run.out;
    EXPECT_EQ(Flattened(run.out.substr(0, keys)),
              "Compared with the settings in " + WindowsPath(folders.plugins + "/velbrook.ini") + ". ");
    EXPECT_EQ(run.out.substr(keys),
              "press keys to see their codes; Esc ends\n"
              "  102  0x66  Numpad 6 (NumLock on)\n"
              "             right: turns right while held\n"
              "   74  0x4A  J\n"
              "             left: turns left while held\n"
              "   39  0x27  Right arrow\n"
              "             Numpad 6 with NumLock off (or Shift held): the plugin sees 39,\n"
              "             Right arrow; with NumLock on it is 102.\n"
              "             right uses 102, which this key sends only with NumLock on.\n"
              "             moveto: moves to the player once; again after a turn\n"
              "   39  0x27  Right arrow\n"
              "             moveto: moves to the player once; again after a turn\n"
              "  116  0x74  F5\n"
              "   16  0x10  Shift\n"
              "             Right Shift: the plugin sees it both as 16 (Shift) and as 161\n"
              "             (Right Shift).\n"
              "    5  0x05  Mouse side button 1 (back)\n"
              "Esc (27) ends the key test: 7 keys shown.\n");
}

// A layout key is named by the character its record carries, as the user's keyboard labels it; where the
// record has none, by the US label.
TEST(Checker, TheKeyTestNamesAKeyAsTheUsersKeyboardLabelsIt)
{
    const GameFolders folders = MakeGameFolders("check-keys-labels", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    const RunResult run = RunProgram(
        folders, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe",
        {"--press", "192:27:f6,186:1a:fc,192:29,27", WindowsPath(Checker), "--keys", WindowsPath(folders.plugins)});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const size_t keys = run.out.find("press keys to see");
    ASSERT_NE(keys, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(keys),
              "press keys to see their codes; Esc ends\n"
              "  192  0xC0  \xC3\x96 (this keyboard; ` ~ on a US one)\n"
              "  186  0xBA  \xC3\x9C (this keyboard; ; : on a US one)\n"
              "  192  0xC0  ` ~ (US layout)\n"
              "Esc (27) ends the key test: 3 keys shown.\n");
}

// With its input not a console it says so at once, and never waits.
TEST(Checker, TheKeyTestNeedsAConsole)
{
    const GameFolders folders = MakeGameFolders("check-keys-no-console", "complete");
    for (const std::string& option : {std::string("--keys"), std::string("/keys")}) {
        const RunResult run = RunProgram(folders, Checker, {option, WindowsPath(folders.plugins)});
        std::string err = run.err;
        std::erase(err, '\r');
        EXPECT_EQ(run.exitCode, 3) << run.out << err;
        EXPECT_EQ(err, "velbrook-check: --keys needs a console window: run it from cmd, or double-click it\n");
        EXPECT_EQ(run.out, "");
    }
}

// An exception that nothing catches, an allocation failure among them, ends the checker with one line and
// status 3, "the check could not run": the probe throws under the checker's own handler.
TEST(Checker, AnUncaughtExceptionEndsItWithOneLineAndStatusThree)
{
    const GameFolders folders = MakeGameFolders("check-terminate", "complete");
    const std::string probe = std::string(VELBROOK_WINDOWS_BUILD) + "/standin/terminate_probe.exe";
    const std::pair<const char*, const char*> cases[] = {
        {"allocation", "velbrook-check: out of memory\n"},
        {"length", "velbrook-check: internal error\n"},
    };
    for (const auto& [what, line] : cases) {
        const RunResult run = RunProgram(folders, probe, {what});
        std::string err = run.err;
        std::erase(err, '\r');
        EXPECT_EQ(run.exitCode, 3) << what << "\n" << run.out << err;
        EXPECT_EQ(err, line) << what;
    }
}

std::map<std::string, std::pair<uintmax_t, long long>> Snapshot(const std::string& folder)
{
    std::map<std::string, std::pair<uintmax_t, long long>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        stat(entry.path().c_str(), &st);
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return files;
}

// With its input not a console it never waits: neither at end of file nor on a pipe that never ends.
TEST(Checker, NeverWaitsForInputThatIsNotAConsole)
{
    const GameFolders folders = MakeGameFolders("check-no-wait", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    const std::string pipe = folders.root + "/input";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& input : {std::string("/dev/null"), pipe}) {
        const RunResult run = RunProgram(folders, Checker, {WindowsPath(folders.plugins)}, false, input);
        EXPECT_EQ(run.exitCode, 0) << input << " (-1: it waited until stopped)\n" << run.out;
        EXPECT_EQ(run.out.find("Press Enter"), std::string::npos) << input;
    }
}

// Reads only: the folder's files, their sizes and times are as they were, and a file of many megabytes
// does not make it hang.
TEST(Checker, ChangesNothing)
{
    const GameFolders folders = MakeGameFolders("check-read-only", "complete");
    std::string large = Good;
    while (large.size() < 12 * 1024 * 1024)
        large += "; padding line that is long enough to make the file big, quickly enough\r\n";
    WriteTestFile(folders.plugins + "/velbrook.ini", large);
    const auto before = Snapshot(folders.game);
    const RunResult run = RunProgram(folders, Checker, {WindowsPath(folders.plugins)});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("only its first 8 MB were looked at"), std::string::npos) << run.out;
    EXPECT_EQ(Snapshot(folders.game), before);
}

}  // namespace
