// The settings checker's analysis: what it finds in a folder's facts, how it words and fixes it, and
// how it lays the report out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/format.h"
#include "check/ini_text.h"
#include "check/key_names.h"
#include "check/pause.h"
#include "check/pe_image.h"
#include "check/report.h"
#include "engine/engine.h"
#include "reader_model.h"

namespace {

// Binary mode keeps the file's own line ends on every platform, so the analysis sees the bytes as
// they are stored. A file that cannot be opened gives an empty string rather than an error; the
// callers notice that through their own checks, such as the ASSERT on the README block or the
// minimum number of pairs.
std::string ReadSource(const std::string& path)
{
    std::ifstream in(std::string(VELBROOK_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A plugin folder with the plugin, a complete engine two folders up, and this settings text, with the
// values the platform's reader takes from it.
FolderFacts Facts(const std::string& ini)
{
    FolderFacts f;
    f.folder = "C:\\Games\\Example\\Data\\Plugins";
    f.pluginPresent = true;
    f.pluginVersion = "1.1.0";
    f.copies = {{"velbrook.asi", "1.1.0"}};
    EngineFile engine;
    // The level count is written by hand and has to agree with the two paths: from
    // C:\Games\Example\Data\Plugins, one step up is Data and two steps up is C:\Games\Example.
    engine.folder = "C:\\Games\\Example";
    engine.levelsUp = 2;
    engine.image.kind = ImageKind::Dll32;
    // The image gets the whole list of entry point names, so this engine gives no finding by
    // itself. Cases that need a faulty engine overwrite the image afterwards.
    engine.image.exports.assign(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames));
    f.engines = {engine};
    f.settings = SettingsFile::Present;
    f.settingsBytes = ini;
    f.settingsSize = ini.size();
    // The values are taken from the bytes once, here. A test that changes settingsBytes later has
    // to set settingsSize and these values again, or the analysis would judge the new text by the
    // old numbers.
    for (int s = 0; s < ControlSettingCount; ++s)
        f.values[s] = ReaderValue(ini, ControlSettingKeys[s]);
    return f;
}

const std::string Good = "[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";

// Gives one line per finding, led by E, W or N, for failure messages. The text passes through
// Unmarked as it does in Has, so a failed search prints the same wording that was searched.
std::string Describe(const Report& r)
{
    std::string text;
    for (const Finding& f : r.findings)
        text += std::string(f.severity == Severity::Error     ? "E "
                            : f.severity == Severity::Warning ? "W "
                                                              : "N ") +
                Unmarked(f.text) + "\n";
    return text;
}

// The severity has to match exactly: a text found in a warning does not satisfy a search for an
// error. An empty part matches the first finding of that severity, whatever it says.
bool Has(const Report& r, Severity severity, const std::string& part)
{
    for (const Finding& f : r.findings)
        if (f.severity == severity && Unmarked(f.text).find(part) != std::string::npos)
            return true;
    return false;
}

// States the expected exit status apart from the analysis: 2 for an error, 1 for a warning, 0 for
// a note. A report with only notes therefore exits like one with no findings.
int StatusOf(Severity severity)
{
    return severity == Severity::Error ? 2 : severity == Severity::Warning ? 1 : 0;
}

TEST(Check, GoodSettingsHaveNothingToReport)
{
    const Report r = Analyze(Facts(Good));
    EXPECT_TRUE(r.findings.empty()) << Describe(r);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.verdict, Verdict::AsWritten);
    // The rows are indexed below, so a wrong count has to stop the test here. Their order is
    // right, left, moveto, sensitivity, and the last one shows the step as 100 times the value: 2
    // gives 200.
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
    // The inner search finds the settings heading and the outer one the first ini fence after it,
    // so an earlier ini block in the README is not taken by mistake.
    const size_t block = readme.find("```ini\n", readme.find("## Settings: velbrook.ini"));
    // This has to stop the test: with npos, block + 7 would wrap round to 6 and the next line
    // would cut out unrelated text.
    ASSERT_NE(block, std::string::npos);
    // The opening fence with its line feed is 7 characters long, so the text starts at block + 7.
    // Its length is the position of the closing fence less that start.
    const std::string readmeBlock = readme.substr(block + 7, readme.find("```", block + 7) - block - 7);

    std::istringstream install(ReadSource("docs/INSTALL.txt"));
    std::string line, installBlock;
    // The loop has no body because its condition does the reading. It stops with the heading in
    // `line`, and rfind with position 0 accepts the heading only at the start of a line.
    while (std::getline(install, line) && line.rfind("Settings (velbrook.ini)", 0) != 0) {
    }
    std::getline(install, line);  // its underline
    // The block ends at the first empty line. getline has dropped the line feeds, so each line
    // gets a line end again before the text is analysed.
    while (std::getline(install, line) && !line.empty())
        installBlock += line + "\r\n";

    for (const auto& [where, text] : {std::pair{"examples/velbrook.ini", ReadSource("examples/velbrook.ini")},
                                      std::pair{"README.md", readmeBlock}, std::pair{"INSTALL.txt", installBlock}}) {
        const Report r = Analyze(Facts(text));
        EXPECT_EQ(r.exitStatus, 0) << where << "\n" << text << Describe(r);
        // Known values show that the block was really found and read. The exit status above allows
        // notes, and these settings are expected to give one, about the Numpad keys.
        EXPECT_EQ(r.rows[0].uses, 102) << where;
        EXPECT_EQ(r.rows[3].uses, 2) << where;
        EXPECT_TRUE(Has(r, Severity::Note, "Numpad")) << where << Describe(r);
    }
}

// No copy of the plugin in the folder.
void WithoutPlugin(FolderFacts& f)
{
    // The flag and the list describe the same fact and have to change together. The function
    // serves as a case's whole change and as the first step of larger ones.
    f.pluginPresent = false;
    f.copies.clear();
}

// One row of the table below. The name becomes part of a GoogleTest name, so it has to be unique
// and made of letters, digits and underscores.
struct FindingCase {
    const char* name;
    std::string ini;
    std::function<void(FolderFacts&)> change;  // on top of Facts(ini), or empty
    Severity severity;
    // Where this is empty no finding is asked for, and the case rests on the exit status and on
    // `never`.
    std::string says;
    // Checked against each finding in the report, not only the expected one, so it also catches
    // unwanted advice in a finding that the case does not otherwise mention.
    std::string never = "";  // a text that no finding may hold
};

// Neither this nor Three holds a section header. Three is built from this constant, and constants
// in one source file are initialized from top to bottom, so this one has to stay first.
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
    // These helpers return a function that is called long after the helper has ended, so the inner
    // lambdas capture by value. A reference to a parameter would dangle by then.
    const auto settings = [](SettingsFile state) { return [state](FolderFacts& f) { f.settings = state; }; };
    const auto missingWith = [](std::vector<std::string> others) {
        return [others](FolderFacts& f) {
            f.settings = SettingsFile::Missing;
            f.otherFiles = others;
        };
    };
    // Replaces the kind and the exports together, and needs the engine entry that Facts has put at
    // index 0. The folder stays as it was; only the level count changes.
    const auto engine = [](ImageKind kind, std::vector<std::string> exports, int up) {
        return [=](FolderFacts& f) {
            f.engines[0].image = {kind, exports};
            f.engines[0].levelsUp = up;
        };
    };
    std::vector<std::string> nine(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames));
    // Removes one name and keeps the rest, so the engine's finding has exactly one entry point to
    // name.
    std::erase(nine, "dyn_cast");
    // Each row runs through both Findings tests. Its severity has to be that of the worst finding
    // in the whole report, because the exit status is compared with it: a row marked Note fails if
    // its file also gives a warning. Keep the rest of a row's settings in order for that reason.
    // In the rows on hexadecimal lists the same digits are read both ways: 27 is Esc in decimal,
    // while 0x27 is 39, Right arrow; 60 becomes 0x60, which is 96.
    return {
        // The file and its place.
        {"no_settings_file", "", settings(SettingsFile::Missing), Severity::Error,
         "There is no velbrook.ini beside velbrook.asi: the plugin uses 0 for every setting"},
        {"settings_with_an_extra_ending", "", missingWith({"velbrook.ini.txt"}), Severity::Error,
         "\"velbrook.ini.txt\" is here. Fix: rename it to velbrook.ini (Explorer hides a file's last ending"},
        {"settings_copy_name", "", missingWith({"velbrook (1).ini"}), Severity::Error,
         "\"velbrook (1).ini\" is here. Fix: rename it to velbrook.ini.", "Explorer"},
        {"settings_name_with_a_trailing_blank", "", missingWith({"velbrook.INI "}), Severity::Error,
         "\"velbrook.INI \" is here. Fix: rename it to velbrook.ini.", "Explorer"},
        {"settings_one_folder_up", "",
         [](FolderFacts& f) {
             // The file found higher up does not count as the plugin's settings, so the state
             // stays Missing and the case expects an error that names the full path.
             f.settings = SettingsFile::Missing;
             f.settingsAbove = {"C:\\Games\\Example\\Data\\velbrook.ini"};
         },
         Severity::Error,
         "A velbrook.ini is in C:\\Games\\Example\\Data\\velbrook.ini, where the plugin does not look: it reads only "
         "the file beside itself. Fix: move it into this folder."},
        {"folder_in_its_place", "", settings(SettingsFile::Folder), Severity::Error, "is a folder, not a file"},
        {"unreadable", "",
         [](FolderFacts& f) {
             // The file exists but its contents are unknown, so the case expects a warning about
             // the check and not an error about the settings. The error text is expected in
             // brackets in the finding.
             f.settings = SettingsFile::Unreadable;
             f.settingsError = "error 32";
         },
         Severity::Warning, "cannot be opened by this check (error 32)"},
        {"no_main_section",
         "[Main settings]\r\n[other]\r\nright=68\r\n",
         {},
         Severity::Error,
         "no [main] section (its sections: [Main settings], [other])"},
        {"main_misspelt",
         "[mian]\r\n" + Three + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: rename [mian] on line 1 to [main]."},
        {"no_sections", "right=68\r\n", {}, Severity::Error, "it has no sections at all"},
        {"bom_then_main",
         "\xEF\xBB\xBF" + Good,
         {},
         Severity::Error,
         "byte order mark, and [main] is on its first line"},
        {"binary_file", std::string("\x01\x00\x02[main]", 8), {}, Severity::Error, "does not look like text"},
        // Where a setting went.
        {"sensitivity_missing",
         "[main]\r\n" + Three,
         {},
         Severity::Error,
         "sensitivity is not set. Its step is 0, so the turn keys send nothing"},
        {"key_missing",
         "[main]\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "right is not set. The plugin uses 0 for right, which no key sends, so it never turns right. Fix: add "
         "right=102 (Numpad 6, NumLock on, the example's key)"},
        {"key_missing_where_the_example_key_is_taken",
         "[main]\r\nleft=102\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: add right=74 (J)"},
        {"key_misspelt",
         "[main]\r\nrigth=74\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "right is not set: line 2 names \"rigth\", which the plugin does not read. The plugin uses 0 for right, "
         "which no key sends, so it never turns right. Fix: rename rigth to right, keeping its value: right=74."},
        {"key_misspelt_with_a_hexadecimal_value", "[main]\r\nrigth=0x4A\r\n" + LeftAndMove + "sensitivity=2\r\n", {},
         Severity::Error, "Fix: rename rigth to right, keeping its value: right=74."},
        {"key_in_a_longer_name",
         "[main]\r\nturnright=74\r\n" + LeftAndMove + "sensitivity=2\r\n",
         {},
         Severity::Error,
         "Fix: rename turnright to right, keeping its value: right=74.",
         "remove"},
        {"key_in_a_second_main",
         "[main]\r\n" + Three + "[main]\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "sensitivity=2 on line 6 is under a second [main] (line 5): Windows reads only the first [main], on line 1. "
         "Its step is 0"},
        {"key_in_another_section",
         "[main]\r\n" + Three + "[other]\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "sensitivity=2 on line 6 is under [other] (line 5), not under [main]: the plugin does not read it"},
        // What a value reads as.
        {"hex_prefix_is_fine", WithRight("0x44"), {}, Severity::Note, "", "decimal"},
        {"trailing_comment_is_fine", WithRight("68 ; the D key"), {}, Severity::Note, "", "ignores"},
        {"section_and_key_in_any_case",
         "[MAIN]\r\nRIGHT=68\r\nLeft=65\r\nmoveto=77\r\nSensitivity=2\r\n",
         {},
         Severity::Note,
         ""},
        {"digits_then_letters",
         WithRight("68xyz"),
         {},
         Severity::Note,
         "right=68xyz on line 2: the reader takes the number at its start, 68, and ignores the rest (\"xyz\")."},
        {"key_name_as_value",
         "[main]\r\nright=68\r\nleft=J\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "left=J on line 3 is a key's name, not its code: the plugin reads 0, which no key sends, so it never turns "
         "left. Fix: write left=74 (J)."},
        {"numpad_name_as_value",
         WithRight("Numpad6"),
         {},
         Severity::Error,
         "Fix: write right=102 (Numpad 6, NumLock on)."},
        {"not_a_number",
         WithRight("abc"),
         {},
         Severity::Error,
         "right=abc on line 2 is not a number: the plugin reads 0"},
        {"empty_value", WithRight(""), {}, Severity::Error, "right= on line 2 has no value: the plugin reads 0"},
        {"narrowed_large",
         WithSensitivity("260"),
         {},
         Severity::Warning,
         "sensitivity=260 on line 5 is more than 255: only the low 8 bits of what the reader takes count, so the "
         "plugin uses 4, a turn step of 400. Fix: write sensitivity=4 if that is the step you mean."},
        {"narrowed_negative",
         WithRight("-188"),
         {},
         Severity::Warning,
         "right=-188 on line 2 is negative: only the low 8 bits of what the reader takes count, so the plugin uses "
         "68 (D). Fix: write right=68 if that is the key you mean."},
        {"narrowed_beyond_32_bits", WithRight("4294967364"), {}, Severity::Warning, "uses 68 (D)"},
        {"negative_to_no_key",
         WithRight("-1"),
         {},
         Severity::Error,
         "uses 255 (no key): no key sends code 255, so the plugin never turns right. Fix: write right=102",
         "right=255"},
        {"sensitivity_narrowed_to_no_turn",
         WithSensitivity("300"),
         {},
         Severity::Error,
         "so the plugin uses 44: only 1 to 4 turn (by 100 to 400)",
         "sensitivity=44"},
        {"sensitivity_out_of_range", WithSensitivity("5"), {}, Severity::Error, "sensitivity is 5: only 1 to 4 turn"},
        {"code_zero", WithRight("0"), {}, Severity::Error, "right is 0 (no key): no key sends code 0"},
        {"thirty_zeros", WithRight(std::string(30, '0')), {}, Severity::Error, "Fix: write right=102", "right=0"},
        {"unassigned_code", WithRight("7"), {}, Severity::Error, "right is 7 (no key): no key sends code 7"},
        // Microsoft's hexadecimal list, for every key.
        {"hex_list_code_that_no_key_sends",
         WithRight("60"),
         {},
         Severity::Error,
         "there 60 is Numpad 0, NumLock on, 96 in decimal. Fix: write right=96."},
        {"hex_list_arrow_read_as_esc",
         WithRight("27"),
         {},
         Severity::Warning,
         "right is 27 (Esc), the key that games keep for their menu. If you took 27 from Microsoft's list of key "
         "codes, that list is in hexadecimal: there 27 is Right arrow, 39 in decimal. Fix: write right=39 if that "
         "is the key you mean."},
        {"hex_list_arrows_and_home",
         "[main]\r\nright=27\r\nleft=25\r\nmoveto=24\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "there 24 is Home, 36 in decimal. Fix: write moveto=36"},
        {"hex_letters_without_prefix",
         WithRight("4A"),
         {},
         Severity::Warning,
         "right=4A on line 2 reads as its leading digits only, 4 (Middle mouse button). If 4A is hexadecimal, as in "
         "Microsoft's list of key codes, it is J, 74 in decimal. Fix: write right=74."},
        {"hex_list_decimal_is_an_everyday_key",
         "[main]\r\nright=66\r\nleft=100\r\nmoveto=101\r\nsensitivity=2\r\n",
         {},
         Severity::Note,
         "right=66 is 66 (B). If you took 66 from Microsoft's list of key codes, that list is in hexadecimal: there "
         "66 is Numpad 6, NumLock on, 102 in decimal."},
        // Keys that act, but not as meant.
        {"left_mouse_button",
         "[main]\r\nright=68\r\nleft=65\r\nmoveto=1\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "moveto is 1 (Left mouse button): the plugin moves to the player on every click of it"},
        {"right_and_left_share",
         "[main]\r\nright=68\r\nleft=68\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Error,
         "right and left are both 68 (D): while it is held, every pass sends both turns"},
        {"turn_and_move_share",
         "[main]\r\nright=68\r\nleft=65\r\nmoveto=65\r\nsensitivity=2\r\n",
         {},
         Severity::Warning,
         "left and moveto are both 65 (A): while it is held, every pass sends \"moveto player\""},
        {"duplicate_key",
         Good + "right=70\r\n",
         {},
         Severity::Warning,
         "right is set 2 times (lines 2, 6): Windows uses the first one, right=68. Fix: remove line 6."},
        {"duplicate_section", Good + "[MAIN]\r\n", {}, Severity::Warning, "[main] appears 2 times (lines 1, 6)"},
        {"numpad_keys",
         "[main]\r\nright=102\r\nleft=100\r\nmoveto=77\r\nsensitivity=2\r\n",
         {},
         Severity::Note,
         "right and left are Numpad keys"},
        {"unknown_key_near_a_set_one",
         Good + "rigth=5\r\n",
         {},
         Severity::Note,
         "\"rigth\" on line 6 is not read: right is on line 2. Fix: remove line 6."},
        {"unknown_key",
         Good + "colour=5\r\n",
         {},
         Severity::Note,
         "\"colour\" on line 6 is not one of the plugin's settings (right, left, moveto, sensitivity): it is ignored.",
         "remove"},
        {"line_without_equals", Good + "justtext\r\n", {}, Severity::Note, "is not a key=value line: it is ignored."},
        // The plugin's path, its copies and its place.
        {"path_too_long", Good,
         [](FolderFacts& f) {
             // The length is set by hand and is not derived from the folder. 260 is the first
             // length over the limit of 259 characters, which leaves room for the terminating null
             // in a Windows path buffer of 260.
             f.pluginPath = PluginPath::TooLong;
             f.pluginPathLength = 260;
         },
         Severity::Error, "260 characters long, and Windows gives a plugin at most 259"},
        {"path_not_ansi", Good, [](FolderFacts& f) { f.pluginPath = PluginPath::NotAnsi; }, Severity::Error,
         "characters that the system's ANSI code page cannot write"},
        {"renamed_plugin", Good,
         [](FolderFacts& f) {
             // The name and the list of copies are changed together so that they agree. The case
             // then demands that no finding mentions velbrook.asi, the name this plugin no longer
             // has.
             f.pluginName = "vb.asi";
             f.copies = {{"vb.asi", "1.1.0"}};
         },
         Severity::Note, "", "velbrook.asi"},
        {"three_copies", Good,
         [](FolderFacts& f) {
             // The expected text names the copies in this same order. One of the three keeps the
             // plugin's usual name, so the finding counts it along with the renamed ones.
             f.copies = {{"velbrook - Copy.asi", ""}, {"velbrook.asi", ""}, {"velbrook_old.asi", ""}};
         },
         Severity::Warning,
         "3 copies of the plugin are in this folder: velbrook - Copy.asi, velbrook.asi, velbrook_old.asi. An engine "
         "that loads every .asi file runs each copy, so each key acts once per copy."},
        {"plugin_with_an_extra_ending", Good,
         [](FolderFacts& f) {
             // The plugin has to be taken away first: the wrongly named file is only a candidate
             // for it while no real copy is in the folder.
             WithoutPlugin(f);
             f.otherFiles = {"velbrook.asi.dll"};
         },
         Severity::Error,
         "The engine loads only files that end in .asi, so it does not load \"velbrook.asi.dll\". A file named "
         "\"velbrook.asi.dll\" is here. Fix: rename it to velbrook.asi (Explorer hides"},
        {"plugin_in_a_folder_below", Good,
         [](FolderFacts& f) {
             // The checked folder moves up to the game's own folder, so that the copy under
             // plugins lies below it. The settings file stays present here, which is why the
             // expected advice is to move the settings and not the plugin.
             f.folder = "C:\\Games\\Example";
             WithoutPlugin(f);
             f.copiesBelow = {{"C:\\Games\\Example\\plugins\\velbrook.asi", "1.1.0"}};
         },
         Severity::Error,
         "The plugin is not in this folder but in C:\\Games\\Example\\plugins\\velbrook.asi, so no plugin reads this "
         "velbrook.ini: the plugin reads only the velbrook.ini beside itself. Fix: move this velbrook.ini into "
         "C:\\Games\\Example\\plugins, and check that folder."},
        {"no_plugin_near", Good,
         WithoutPlugin,
         Severity::Warning, "No copy of the plugin is in this folder or a folder below it, so nothing reads this"},
        // The engine, read as data.
        {"engine_lacking_an_entry", Good, engine(ImageKind::Dll32, nine, 2), Severity::Error,
         "ScriptDragon.dll in C:\\Games\\Example lacks dyn_cast: when the plugin binds to it, it shows \"ScriptDragon "
         "engine dll `ScriptDragon.dll` has not all needed functions inside, exiting\" and the game closes."},
        {"engine_for_another_processor", Good, engine(ImageKind::Not32Bit, {}, 2), Severity::Error,
         "ScriptDragon.dll in C:\\Games\\Example is a Windows DLL for another processor (a 64-bit one)"},
        {"engine_not_a_dll", Good, engine(ImageKind::NotWindows, {}, 2), Severity::Error, "is not a Windows DLL"},
        {"engine_only_in_the_plugin_folder", Good,
         engine(ImageKind::Dll32, {std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames)}, 0),
         Severity::Note, "ScriptDragon.dll is only in this folder, not in the folders above it."},
        {"no_engine_near", Good, [](FolderFacts& f) { f.engines.clear(); }, Severity::Note,
         "ScriptDragon.dll is not in this folder or the 3 folders above it."},
    };
}

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FindingCase. Without it a failure would print the row as raw bytes.
void PrintTo(const FindingCase& c, std::ostream* os)
{
    *os << c.name;
}

// The change runs last so that it can override anything that Facts set. Rows with {} hold an empty
// std::function, and calling one throws, hence the test.
FolderFacts CaseFacts(const FindingCase& c)
{
    FolderFacts f = Facts(c.ini);
    if (c.change)
        c.change(f);
    return f;
}

// Has no members: it carries the parameter type, and lets the two TEST_P bodies share one
// instantiation over the same table.
class Findings : public ::testing::TestWithParam<FindingCase> {};

// Each on its smallest file: the finding with its severity, the exit status that follows, and no fix that
// is itself wrong.
TEST_P(Findings, EachAppearsOnItsSmallestFile)
{
    const FindingCase& c = GetParam();
    const Report r = Analyze(CaseFacts(c));
    if (!c.says.empty()) {
        EXPECT_TRUE(Has(r, c.severity, c.says)) << "wanted: " << c.says << "\ngot:\n" << Describe(r);
    }
    // This also bounds the findings that the row does not name: one that is more serious than the
    // row's severity changes the status and fails the case.
    EXPECT_EQ(r.exitStatus, StatusOf(c.severity)) << Describe(r);
    // Relies on the order of the Severity values, with the most serious lowest. Starting at 1
    // keeps an empty list out of the loop, where size() - 1 would wrap round.
    for (size_t i = 1; i < r.findings.size(); ++i)
        EXPECT_LE(r.findings[i - 1].severity, r.findings[i].severity) << "findings are not most serious first";
    for (const Finding& f : r.findings)
        EXPECT_TRUE(c.never.empty() || f.text.find(c.never) == std::string::npos) << f.text;
}

// The file with a finding's fix made: its lines removed, its settings written into the first [main].
std::string Applied(const std::string& ini, const Fix& fix)
{
    std::vector<std::string> lines;
    std::istringstream in(ini);
    // Carriage returns are dropped here and CRLF is written back at the end, so names and headers
    // compare the same whichever line end the file had.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
    for (auto it = fix.removeLines.rbegin(); it != fix.removeLines.rend(); ++it)
        lines.erase(lines.begin() + (*it - 1));
    for (const auto& [key, value] : fix.write) {
        // Holds the index of the first [main] header, or -1 until one is seen. It is searched for
        // again for each setting because an insertion moves the lines.
        int main = -1;
        bool done = false;
        for (size_t i = 0; i < lines.size() && !done; ++i) {
            // For a blank line find_first_not_of gives npos, which substr would refuse with an
            // exception. The minimum turns it into the line's size, and the result is an empty
            // string.
            const std::string trimmed = lines[i].substr(std::min(lines[i].find_first_not_of(" \t"), lines[i].size()));
            if (!trimmed.empty() && trimmed[0] == '[') {
                // Another header after [main] ends the section, even when it is a second [main].
                // Leaving `done` false makes the setting go under the first header, which is the
                // one that is read.
                if (main >= 0)
                    break;
                // For "[main]" the bracket is at 5, so 4 characters are taken from position 1.
                // Without a closing bracket the count is huge and the rest of the line is the
                // name.
                if (SameIniName(trimmed.substr(1, trimmed.find(']') - 1), "main"))
                    main = static_cast<int>(i);
            } else if (main >= 0 && SameIniName(trimmed.substr(0, trimmed.find('=')), key)) {
                // Replaces the whole line, with any comment after the old value, and stops at the
                // first match. A later duplicate stays as it is, just as it has no effect for the
                // reader.
                lines[i] = key + "=" + value;
                done = true;
            }
        }
        if (!done) {
            // A file without [main] gets the header as its first line, and index 0 then serves for
            // the insertion below.
            if (main < 0) {
                lines.insert(lines.begin(), "[main]");
                main = 0;
            }
            // Inserted straight under the header, so it comes before anything already in the
            // section. Of two settings added this way, the later one ends up on top.
            lines.insert(lines.begin() + main + 1, key + "=" + value);
        }
    }
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// Reports before and after an edit are compared by subject and not by wording, because the wording
// holds line numbers and values that the edit itself changes. Several errors on one subject count
// once.
std::set<std::string> ErrorSubjects(const Report& r)
{
    std::set<std::string> subjects;
    for (const Finding& f : r.findings)
        if (f.severity == Severity::Error)
            subjects.insert(f.subject);
    return subjects;
}

// Every fix that edits the file, made on its own: the setting it writes has no error left, and no error
// appears that was not there before. A fix that is itself wrong ("write right=255") fails here.
TEST_P(Findings, EveryFixWorksWhenMade)
{
    const FindingCase& c = GetParam();
    const FolderFacts before = CaseFacts(c);
    // The edits work on the text of a file, so a row where the file is absent, a folder or
    // unreadable has nothing to try.
    if (before.settings != SettingsFile::Present)
        return;
    const Report r = Analyze(before);
    const std::set<std::string> errorsBefore = ErrorSubjects(r);
    for (const Finding& f : r.findings) {
        // Advice such as renaming a file or moving a folder has no lines to remove or write, and
        // cannot be tried on the text.
        if (f.fix.removeLines.empty() && f.fix.write.empty())
            continue;
        // Ties the words to the data: the reader of the report must be told exactly the key=value
        // that the edit below writes.
        for (const auto& [key, value] : f.fix.write)
            EXPECT_NE(f.text.find(key + "=" + value), std::string::npos) << "the fix is not in its words: " << f.text;
        // Each edit starts from the original facts, so it has to work without the ones before it.
        // The bytes, the size and the values are then renewed together, as Facts would have set
        // them.
        FolderFacts after = before;
        after.settingsBytes = Applied(before.settingsBytes, f.fix);
        after.settingsSize = after.settingsBytes.size();
        for (int s = 0; s < ControlSettingCount; ++s)
            after.values[s] = ReaderValue(after.settingsBytes, ControlSettingKeys[s]);
        const Report fixed = Analyze(after);
        const std::set<std::string> errorsAfter = ErrorSubjects(fixed);
        // An error that was there before may remain, since the edit answers for one finding only.
        // For the settings it writes, the next check is stricter and allows no error at all.
        for (const std::string& subject : errorsAfter)
            EXPECT_TRUE(errorsBefore.count(subject) != 0)
                << "fixing \"" << f.text << "\" gives a new error:\n" << Describe(fixed) << after.settingsBytes;
        for (const auto& [key, value] : f.fix.write)
            EXPECT_EQ(errorsAfter.count(key), 0u)
                << "\"" << f.text << "\" did not fix " << key << ":\n" << Describe(fixed) << after.settingsBytes;
    }
}

// The last argument takes the test's name from the row, so a single case can be picked with a
// filter such as Cases/Findings.EachAppearsOnItsSmallestFile/key_missing.
INSTANTIATE_TEST_SUITE_P(Cases, Findings, ::testing::ValuesIn(FindingCases()),
                         [](const ::testing::TestParamInfo<FindingCase>& p) { return std::string(p.param.name); });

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
    // One case for each verdict that the test distinguishes. The last has Numpad keys, which give
    // a note, and shows that notes alone do not lower the verdict: the file is still said to work
    // as written.
    const Case cases[] = {
        {"no settings file", "", [](FolderFacts& f) { f.settings = SettingsFile::Missing; }, Verdict::NoSettings,
         "no key does anything until velbrook.ini is in place."},
        {"no plugin here", Good,
         WithoutPlugin,
         Verdict::NotRead, "no plugin reads the settings file in this folder."},
        {"errors", WithRight("0"), {}, Verdict::Errors, "the plugin will not do what the file seems to say."},
        {"warnings", WithRight("27"), {}, Verdict::Warnings, "maybe not as you mean: read the warnings."},
        {"notes only", "[main]\r\nright=102\r\nleft=100\r\nmoveto=101\r\nsensitivity=2\r\n", {}, Verdict::AsWritten,
         "the plugin will do what the file says."},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(c.ini);
        if (c.change)
            c.change(f);
        const Report r = Analyze(f);
        EXPECT_EQ(r.verdict, c.verdict) << c.name << "\n" << Describe(r);
        // The report wraps long sentences onto indented lines. Joining these with one blank lets
        // the expected sentence be found wherever it was broken.
        const std::string text = std::regex_replace(FormatReport(r, "title"), std::regex("\n +"), " ");
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << "\n" << text;
        // Reads as "if there are no settings, then the words are absent"; for the other verdicts
        // the first half is true and nothing is asked.
        EXPECT_TRUE(c.verdict != Verdict::NoSettings || text.find("the file says") == std::string::npos) << text;
    }
}

TEST(Check, WithoutItsPathWholeThePluginUsesTheDefaultsAndTheRowsSaySo)
{
    FolderFacts f = Facts(Good);
    // Facts has filled these from the good file, so they are cleared to what the plugin would use.
    // The file's text still says 68, 65, 77 and 2, which makes a row that copied the text instead
    // of the value fail below.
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

// Hostile input: a 5,000-character value, a 300-character key name, one line of 100 KB, many sections,
// every finding at once. Every line fits 80 columns and is ASCII, but the folder's own line.
TEST(Check, TheReportFitsEightyColumnsWhateverTheInput)
{
    const std::string longKey(300, 'k');
    // Each file strains the wrapping in its own way: a value of 5000 digits among several mistakes
    // and a long unknown key; one line of 100 KB that is no key=value line; section names of 400
    // characters with no [main]; and a byte order mark with bare line feeds and bytes outside
    // ASCII.
    const std::vector<std::string> files = {
        "[main]\r\nright=" + std::string(5000, '9') + "\r\nleft=\r\nmoveto=1\r\nsensitivity=260\r\nrigth=4\r\n" +
            longKey + "=1\r\n",
        "[main]\r\nright=68\r\n" + std::string(100 * 1024, 'x') + "\r\n",
        "[" + std::string(400, 's') + "]\r\n[" + std::string(400, 't') + "]\r\nright=1\r\n",
        "\xEF\xBB\xBF[main]\nright=4A\nleft=" + std::string(300, '\xE9') + "\nmoveto=27\nsensitivity=-5\n",
    };
    for (const std::string& ini : files) {
        FolderFacts f = Facts(ini);
        f.folder = "C:\\Program Files (x86)\\Some Game\\With A Long Name\\Data\\Plugins\\And More Plugins\\" +
                   std::string(120, 'p');
        // A long name for the plugin and a second long copy bring names without blanks into the
        // findings, so that the wrapping has to cut them. Clearing the engines adds one more
        // finding.
        f.pluginName = std::string(200, 'n') + ".asi";
        f.copies = {{f.pluginName, ""}, {std::string(150, 'c') + ".asi", ""}};
        f.engines.clear();
        const std::string text = FormatReport(Analyze(f), "title");
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("Folder:", 0) == 0)
                continue;
            EXPECT_LE(line.size(), 80u) << line;
            // Where char is signed, a byte above 0x7F is negative and fails the first comparison;
            // where it is unsigned it fails the second. A stray carriage return or tab fails as
            // well.
            for (char c : line)
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
        }
        // The key table's name already has a remark in brackets. Placed inside brackets it has to
        // become "Numpad 6, NumLock on", without a second pair.
        EXPECT_EQ(text.find("(Numpad 6 (NumLock on))"), std::string::npos);
        EXPECT_TRUE(std::regex_search(text, std::regex("Result: [0-9]+ errors?"))) << text;
    }
}

// The running programs, as plain data: which copy each has loaded, and what that means for this folder.
TEST(Running, SaysWhichCopyTheGameLoadedAndWhetherItsSettingsChanged)
{
    const std::string here = "C:\\Games\\Example\\Data\\Plugins";
    // Fills in a program that differs between cases only in its loaded copies. The two flags after
    // a copy's path say whether its velbrook.ini is there and whether that file changed after the
    // program started, as the expected texts show.
    const auto game = [](std::vector<LoadedCopy> copies) {
        RunningProgram p;
        p.pid = 4242;
        p.program = "C:\\Games\\Example\\game.exe";
        p.started = "2026-12-18 17:05:12";
        p.copies = copies;
        return p;
    };
    // Has no copies listed, because nothing could be seen inside it. The report has to say so in a
    // note and still state that no program was found with the plugin, so the status stays 0.
    RunningProgram denied;
    denied.pid = 77;
    denied.program = "C:\\Games\\Other\\admin-game.exe";
    denied.accessDenied = true;
    struct Case {
        const char* name;
        std::vector<RunningProgram> running;
        int status;
        std::vector<std::string> says;  // in the report, blanks aside
        std::string folder = "";        // the checked folder, where it is not the usual one
    };
    // The settings are good in each case, so a status of 1 comes from what is running. The
    // drive-root case matters because its folder, C:\, already ends in a backslash, unlike the
    // usual folder, and the two forms must still compare as the same place.
    const Case cases[] = {
        {"no game running", {}, 0, {"Running: no running program has velbrook.asi loaded"}},
        {"the game runs this folder's copy",
         {game({{here + "\\velbrook.asi", true, false}})},
         0,
         {"pid 4242 C:\\Games\\Example\\game.exe", "started 2026-12-18 17:05:12", "loaded " + here + "\\velbrook.asi",
          "reads " + here + "\\velbrook.ini (unchanged since the start)"}},
        {"its settings changed since",
         {game({{here + "\\velbrook.asi", true, true}})},
         1,
         {"WARNING " + here +
          "\\velbrook.ini changed after the game started: the game may be using the values it "
          "read before; restart the game to use the new ones."}},
        {"the game runs a copy elsewhere",
         {game({{"D:\\Install\\plugins\\velbrook.asi", true, false}})},
         1,
         {"WARNING No running program has this folder's copy of the plugin loaded: C:\\Games\\Example\\game.exe "
          "(pid 4242) uses D:\\Install\\plugins\\velbrook.asi, which reads the velbrook.ini beside it. Fix: check "
          "D:\\Install\\plugins, and edit the velbrook.ini there."}},
        {"a plugin at the root of a drive", {game({{"C:\\velbrook.asi", true, false}})}, 0, {"loaded C:\\velbrook.asi"},
         "C:\\"},
        {"folders compare without regard to case",
         {game({{"c:\\games\\example\\data\\PLUGINS\\velbrook.asi", true, false}})},
         0,
         {"loaded c:\\games"}},
        {"two copies in one program",
         {game({{here + "\\velbrook.asi", true, false}, {here + "\\velbrook - Copy.asi", true, false}})},
         1,
         {"has 2 copies of the plugin loaded: " + here + "\\velbrook.asi, " + here +
          "\\velbrook - Copy.asi. Every copy runs, so each key acts once per copy."}},
        {"a copy without settings",
         {game({{here + "\\velbrook.asi", false, false}})},
         0,
         {"(not there: every setting is 0)"}},
        {"a program that may not be looked into",
         {denied},
         0,
         {"NOTE This check may not look into a running program (access denied): C:\\Games\\Other\\admin-game.exe. "
          "If it is the game",
          "Running: no running program has velbrook.asi loaded"}},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(Good);
        if (!c.folder.empty())
            f.folder = c.folder;
        // Set even where the list is empty: the first case expects a line saying that no program
        // has the plugin loaded, which is a different statement from not having looked.
        f.runningLooked = true;
        f.running = c.running;
        const Report r = Analyze(f);
        EXPECT_EQ(r.exitStatus, c.status) << c.name << "\n" << Describe(r);
        const std::string text = FormatReport(r, "title");
        // The line feed is optional in this pattern, so it joins wrapped lines and also shrinks
        // the blanks that align columns. The expected parts can then be written with single
        // blanks.
        const std::string flat = std::regex_replace(text, std::regex("\n? +"), " ");
        for (const std::string& part : c.says)
            EXPECT_NE(flat.find(part), std::string::npos) << c.name << ": wanted " << part << "\n" << text;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.size() <= 80 || line.rfind("Folder:", 0) == 0) << c.name << ": " << line;
    }
}

// A DLL's facts, read from its bytes: a 32-bit DLL's export names; another processor's DLL; no DLL at all.
std::string Dll(uint16_t machine, uint16_t magic, const std::vector<std::string>& exports)
{
    // Builds the smallest file that the reader needs: headers in the first 0x200 bytes and one
    // section in the rest. All bytes start as zero, so fields that are not set read as 0 and each
    // name is already followed by its terminator.
    std::string b(0x400, '\0');
    // Writes the low `width` bytes of a number, lowest first, as PE files store them: 0x5A4D in 2
    // bytes becomes "MZ".
    const auto put = [&b](size_t at, uint32_t value, size_t width) {
        for (size_t i = 0; i < width; ++i)
            b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(0, 0x5A4D, 2);
    put(0x3C, 0x40, 4);
    put(0x40, 0x4550, 4);
    put(0x44, machine, 2);
    put(0x46, 1, 2);     // one section
    put(0x54, 0xE0, 2);  // optional header size
    put(0x58, magic, 2);
    put(0x58 + 92, 16, 4);        // data directories
    put(0x58 + 96, 0x1000, 4);    // export directory at 0x1000
    // Section headers follow the optional header, so the first one is at 0x58 + 0xE0 = 0x138. Its
    // fields map address 0x1000 to file offset 0x200, which the rest of this function relies on.
    const size_t section = 0x58 + 0xE0;
    put(section + 8, 0x200, 4);   // virtual size
    put(section + 12, 0x1000, 4); // virtual address
    put(section + 16, 0x200, 4);  // size in the file
    put(section + 20, 0x200, 4);  // at 0x200 in the file
    put(0x200 + 24, static_cast<uint32_t>(exports.size()), 4);
    // By that mapping address 0x1040 is file offset 0x240, where the loop writes the pointers.
    put(0x200 + 32, 0x1040, 4);  // the name pointers at 0x1040
    // The names start at 0x300, which leaves room for 48 pointers of 4 bytes from 0x240. The names
    // and their terminators have to fit in the 0x100 bytes up to the end of the buffer.
    size_t name = 0x300;
    for (size_t i = 0; i < exports.size(); ++i) {
        // Turns a file offset into an address: the first name at 0x300 is stored as 0x1100. After
        // "Nativecall", 10 characters and a zero, the second is at 0x30B and is stored as 0x110B.
        put(0x240 + 4 * i, static_cast<uint32_t>(0x1000 + name - 0x200), 4);
        b.replace(name, exports[i].size(), exports[i]);
        name += exports[i].size() + 1;
    }
    return b;
}

TEST(PeImage, ReadsTheExportsOfA32BitDllAndTellsOtherFilesApart)
{
    const std::vector<std::string> names = {"Nativecall", "WaitMs", "dyn_cast"};
    // 0x14C with 0x10B marks an x86 image in the 32-bit format; 0x8664 with 0x20B, used below,
    // marks an x64 one, for which only the kind is checked.
    const ImageFacts dll = ReadImage(Dll(0x14C, 0x10B, names));
    EXPECT_EQ(dll.kind, ImageKind::Dll32);
    EXPECT_EQ(dll.exports, names);
    EXPECT_EQ(ReadImage(Dll(0x8664, 0x20B, names)).kind, ImageKind::Not32Bit);
    // An empty file, a bare signature, plain text, and a DLL cut at 0x250: that one keeps its
    // headers and three name pointers but has lost the names at 0x300.
    for (const std::string& bytes : {std::string(), std::string("MZ"), std::string(5000, 'x'),
                                     Dll(0x14C, 0x10B, names).substr(0, 0x250)}) {
        const ImageFacts other = ReadImage(bytes);
        // A cut file may still pass for a 32-bit DLL, since its headers are whole. What is ruled
        // out is finding more names than were written.
        EXPECT_TRUE(other.kind != ImageKind::Dll32 || other.exports.size() <= names.size());
    }
    // Damaged offsets and counts read as nothing, never past the end.
    std::string damaged = Dll(0x14C, 0x10B, names);
    // These are the two low bytes of the name count, which becomes 65535 while the file holds
    // three names. The kind comes from the headers and has to survive this.
    damaged[0x200 + 24] = '\xFF';
    damaged[0x200 + 25] = '\xFF';
    EXPECT_EQ(ReadImage(damaged).kind, ImageKind::Dll32);
}

TEST(KeyNames, KnowsKeysByTheNamesPeopleWrite)
{
    // Case and the blank in "Numpad 6" must not matter, and a bare "Left" means the arrow, 37,
    // while "Left Shift" is a key of its own. An unknown or empty name gives -1, not 0, so it
    // cannot be taken for a code.
    const std::pair<const char*, int> cases[] = {
        {"J", 74},         {"j", 74},     {"Numpad6", 102}, {"numpad 6", 102}, {"NUM6", 102}, {"Space", 32},
        {"F5", 116},       {"Left", 37},  {"Left arrow", 37}, {"PgUp", 33},    {"Home", 36},  {"Esc", 27},
        {"Left Shift", 160}, {"frobnicate", -1}, {"", -1},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(KeyCodeByName(name), code) << name;
}

// It waits only where its window would close with the report unread.
TEST(Check, PausesOnlyInAConsoleOfItsOwn)
{
    struct Case {
        const char* name;
        bool owns, inputIsConsole, noPause, pauses;
    };
    // Only the first row pauses: the program owns its console, a person can answer, and nothing
    // forbids it. A console shared with cmd stays open after the program ends, and with redirected
    // input nobody is there to press a key.
    const Case cases[] = {
        {"double-clicked", true, true, false, true},
        {"double-clicked with --no-pause", true, true, true, false},
        {"run from cmd, which shares its console", false, true, false, false},
        {"own console, input redirected", true, false, false, false},
        {"no console at all", false, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldPause(c.owns, c.inputIsConsole, c.noPause), c.pauses) << c.name;
}

TEST(Check, WrapKeepsTheLeadIndentsTheRestAndCutsWhatCannotFit)
{
    // The arguments are the lead, the text, the indent of later lines and the width. "ERROR    one
    // two" has 16 columns, and " three" would make 22, over the limit of 20, so the line breaks
    // there.
    EXPECT_EQ(Wrap("ERROR    ", "one two three four", 9, 20), "ERROR    one two\n         three four\n");
    EXPECT_EQ(Wrap("", std::string(30, 'x'), 2, 20), std::string(20, 'x') + "\n  " + std::string(10, 'x') + "\n");
    // With an indent of 5 and a width of 12, each line has 7 columns for the long word, so its 20
    // letters are cut into 7, 7 and 6.
    EXPECT_EQ(Wrap("NOTE ", "a " + std::string(20, 'y'), 5, 12), "NOTE a\n     yyyyyyy\n     yyyyyyy\n     yyyyyy\n");
    // A path is never cut, not even at its blanks: too long for the rest of the line, it starts the next.
    EXPECT_EQ(Wrap("ERROR    ", "in " + WholePath("C:\\a b\\cdef") + ", so", 9, 20),
              "ERROR    in\n         C:\\a b\\cdef,\n         so\n");
    // The same kind of text in 30 columns: the line comes to 22, so the path stays where it is,
    // with its blank, and the words go on after it.
    EXPECT_EQ(Wrap("ERROR    ", "in " + WholePath("C:\\a b") + ", so", 9, 30), "ERROR    in C:\\a b, so\n");
    // The path stays on the line of its lead although that makes 42 columns against a width of 20.
    // The lead already ends at the indent, so a new line would gain no room.
    EXPECT_EQ(Wrap("  pid 1     ", WholePath(std::string(30, 'p')), 12, 20), "  pid 1     " + std::string(30, 'p') + "\n");
}

// Wherever the game is, a path that the report names can be copied out of it whole: however long the
// path, it is on one line, and only such a line runs past 80 columns.
TEST(Check, APathIsPrintedWholeAtEveryLength)
{
    const std::string pattern = "C:\\Mes Jeux\\Program Files (x86)\\Some Game\\Data\\";
    std::string source;
    // Repeats a path with blanks, brackets and backslashes until it has at least 300 characters.
    // The loop below takes its beginnings, so a path ends once at each of those characters,
    // including a blank.
    while (source.size() < 300)
        source += pattern;
    for (size_t length = 1; length <= 300; ++length) {
        const std::string path = source.substr(0, length);
        FolderFacts f = Facts(Good);
        // The path is placed where three separate parts of the report have to print it: as the
        // settings file found above, as the folder of an engine for another processor, and as the
        // running program.
        f.settings = SettingsFile::Missing;
        f.settingsAbove = {path};
        f.engines[0].folder = path;
        f.engines[0].image.kind = ImageKind::Not32Bit;
        RunningProgram game;
        game.pid = 4242;
        game.program = path;
        game.copies = {{f.folder + "\\velbrook.asi", true, false}};
        f.runningLooked = true;
        f.running = {game};
        const std::string text = FormatReport(Analyze(f), "title");

        size_t named = 0;
        // Moving on by one character counts overlapping matches too. A very short path such as "C"
        // also occurs in unrelated text, so the check below asks for at least three and not for
        // exactly three.
        for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1))
            ++named;
        EXPECT_GE(named, 3u) << length << "\n" << text;  // the settings above, the engine, the program
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() <= 80 || line.rfind("Folder:", 0) == 0)
                continue;
            const size_t at = line.find(path);
            // Has to stop the test, as the two checks below calculate with the position.
            ASSERT_NE(at, std::string::npos) << length << ": over 80 columns without the path: " << line;
            // 12 is the deepest start the test allows, the width of a lead such as the one before
            // a program's path. Anything further in would mean that words stand before the path.
            EXPECT_LE(at, 12u) << length << ": the path does not start its line: " << line;
            // One character is allowed for a comma or full stop that follows the path directly.
            EXPECT_LE(line.size() - at - path.size(), 1u) << length << ": words after the path: " << line;
        }
    }
}

TEST(IniText, EncodingsAndLineEnds)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        LineEnds lineEnds;
        int lines;
    };
    // The length is given because the text is full of zero bytes: 2 for the byte order mark and 2
    // for each of 11 characters make 24. The digit 1 is written as \x31 because \0 followed by 1
    // would be read as the single octal escape \01.
    const std::string utf16 = std::string("\xFF\xFE[\0m\0a\0i\0n\0]\0\r\0\n\0r\0=\0\x31\0", 24);
    // A last line without a line end still counts as one, and a binary or empty file has no lines.
    // The utf-8 and ansi rows hold the same word: a lone \xE9 is not valid UTF-8, which is what
    // tells the two apart.
    const Case cases[] = {
        {"ascii crlf", "[main]\r\nright=1\r\n", TextEncoding::Ascii, LineEnds::Crlf, 2},
        {"lf only", "[main]\nright=1\n", TextEncoding::Ascii, LineEnds::Lf, 2},
        {"cr only", "[main]\rright=1\r", TextEncoding::Ascii, LineEnds::Cr, 2},
        {"mixed", "[main]\r\nright=1\nleft=2\r", TextEncoding::Ascii, LineEnds::Mixed, 3},
        {"no end", "[main]", TextEncoding::Ascii, LineEnds::None, 1},
        {"utf-8", "[main]\r\n; \xC3\xA9t\xC3\xA9\r\n", TextEncoding::Utf8, LineEnds::Crlf, 2},
        {"ansi", "[main]\r\n; \xE9t\xE9\r\n", TextEncoding::Ansi, LineEnds::Crlf, 2},
        {"utf-16 le", utf16, TextEncoding::Utf16LeBom, LineEnds::Crlf, 2},
        {"binary", std::string("ab\0cd", 5), TextEncoding::Binary, LineEnds::None, 0},
        {"empty", "", TextEncoding::Empty, LineEnds::None, 0},
    };
    for (const Case& c : cases) {
        const IniText ini = ReadIniText(c.bytes);
        EXPECT_EQ(ini.encoding, c.encoding) << c.name;
        EXPECT_EQ(ini.lineEnds, c.lineEnds) << c.name;
        EXPECT_EQ(ini.lines, c.lines) << c.name;
    }
    // Beyond the encoding, this shows that the section, key and value come out as plain narrow
    // text, and that lines are counted in characters and not in raw bytes.
    const IniText read = ReadIniText(utf16);
    ASSERT_EQ(read.sections.size(), 1u);
    EXPECT_EQ(read.sections[0].name, "main");
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].key, "r");
    EXPECT_EQ(read.entries[0].value, "1");
    EXPECT_EQ(read.entries[0].line, 2);
}

// Codes that no key sends are errors in a report, so the table must not name them.
TEST(KeyNames, NamesEveryAssignedCodeAndNoOther)
{
    std::vector<int> unnamed;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code < 256; ++code)
        if (KeyName(static_cast<uint8_t>(code)) == nullptr)
            unnamed.push_back(code);
    std::vector<int> expected = {0, 7, 10, 11, 14, 15, 94, 184, 185, 224, 232, 252, 255};
    // Both ends of each range belong to it. The ranges are appended after the single codes, so the
    // list has to be sorted before it can equal `unnamed`, which is ascending already.
    const std::pair<int, int> unassigned[] = {{58, 64}, {136, 143}, {151, 159}, {193, 218}};
    for (const auto& [first, last] : unassigned)
        for (int code = first; code <= last; ++code)
            expected.push_back(code);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unnamed, expected);
    // Strictly ascending, so the table has no code twice.
    for (int i = 1; i < KeyNameCount; ++i)
        EXPECT_LT(KeyNames[i - 1].code, KeyNames[i].code);
}

// The part of a name before any remark in brackets: "Numpad 6 (NumLock on)" is "Numpad 6".
std::string BaseName(const std::string& name)
{
    // A name without a remark gives npos, and substr then returns the whole of it.
    return name.substr(0, name.find(" ("));
}

// Checks one "name  code" pair of a document against the table; "A to Z" with "65 to 90" checks both ends.
void ExpectAgrees(const std::string& where, const std::string& name, const std::string& code)
{
    const size_t nameTo = BaseName(name).find(" to "), codeTo = code.find(" to ");
    // A range of names needs a range of codes. The ASSERT leaves only this function, so the caller
    // goes on with its next pair and still counts this one.
    ASSERT_EQ(nameTo == std::string::npos, codeTo == std::string::npos) << where << ": " << name << " = " << code;
    std::vector<std::pair<std::string, int>> ends;
    if (codeTo == std::string::npos) {
        ends.push_back({BaseName(name), std::stoi(code)});
    } else {
        // For "A to Z" with "65 to 90" the separator is at 1 and at 2. The first end is A with 65,
        // and skipping the 4 characters of " to " gives Z with 90.
        ends.push_back({BaseName(name).substr(0, nameTo), std::stoi(code.substr(0, codeTo))});
        ends.push_back({BaseName(name).substr(nameTo + 4), std::stoi(code.substr(codeTo + 4))});
    }
    for (const auto& [n, c] : ends) {
        const char* tableName = KeyName(static_cast<uint8_t>(c));
        ASSERT_NE(tableName, nullptr) << where << ": code " << c;
        // Remarks are dropped on both sides, so a document may word or omit them as it likes, but
        // the rest of the name must match the table exactly.
        EXPECT_EQ(n, BaseName(tableName)) << where << ": code " << c;
    }
}

// The README's key table: "| name | code |" cells after its heading, up to the first line that is not a row.
TEST(KeyNames, TheReadmeTableAgrees)
{
    std::istringstream lines(ReadSource("README.md"));
    std::string line;
    while (std::getline(lines, line) && line.find("Common virtual-key codes") == std::string::npos) {
    }
    int pairs = 0;
    while (std::getline(lines, line)) {
        // Blank lines are skipped only between the heading and the table. Once a pair has been
        // read, a blank line ends it.
        if (line.empty() && pairs == 0)
            continue;
        if (line.empty() || line[0] != '|')
            break;
        std::vector<std::string> cells;
        // The first bar is cut off, as it would give an empty cell in front. A closing bar gives
        // none: getline finds nothing after it.
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(std::regex_replace(cell, std::regex("^ +| +$|`"), ""));
        // The title row and the row of dashes have the shape of data but no codes, and std::stoi
        // would throw on them.
        if (cells[0] == "Key" || cells[0].find("---") != std::string::npos)
            continue;
        // A row holds several pairs side by side, a name and then its code, hence steps of two. A
        // last row may be filled up with empty cells, which are passed over.
        for (size_t i = 0; i + 1 < cells.size(); i += 2)
            if (!cells[i].empty()) {
                ExpectAgrees("README.md", cells[i], cells[i + 1]);
                ++pairs;
            }
    }
    // Without a lower bound the test would pass when the heading was reworded and nothing was read
    // at all.
    EXPECT_GT(pairs, 20);
}

// The install text's key block: lines of "name  code" pairs after its heading, up to a blank line.
TEST(KeyNames, TheInstallTextAgrees)
{
    std::istringstream lines(ReadSource("docs/INSTALL.txt"));
    std::string line;
    while (std::getline(lines, line) && line.find("Common key codes") == std::string::npos) {
    }
    std::getline(lines, line);  // its underline
    // A name may hold single blanks; two or more end it. In "A to Z  65 to 90    Space  32" this
    // finds A to Z with 65 to 90, and Space with 32. The closing condition only looks ahead, so a
    // number counts as a code only where a wide gap or the end of the line follows it.
    const std::regex pair("(\\S(?:.*?\\S)?) {2,}(\\d+(?: to \\d+)?)(?= {2,}|\\r?$)");
    int pairs = 0;
    // With CRLF line ends a blank line still holds its carriage return after getline, so both
    // forms end the block.
    while (std::getline(lines, line) && !line.empty() && line != "\r") {
        for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it) {
            ExpectAgrees("INSTALL.txt", (*it)[1], (*it)[2]);
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 20);
}

}  // namespace
