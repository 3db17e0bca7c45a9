// The settings checker's analysis: what it finds in a folder's facts, and how it reports them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "check/ini_text.h"
#include "check/key_names.h"
#include "check/pause.h"
#include "check/report.h"

namespace {

std::string ReadSource(const std::string& path)
{
    std::ifstream in(std::string(VELBROOK_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A plugin folder with the plugin, the engine above, and this settings text, read by the platform as `values`.
FolderFacts Facts(const std::string& ini, std::vector<uint32_t> values)
{
    FolderFacts f;
    f.folder = "C:\\Games\\Example\\Data\\Plugins";
    f.pluginPresent = true;
    f.pluginVersion = "1.0.0";
    f.engineAbove = true;
    f.settings = SettingsFile::Present;
    f.settingsBytes = ini;
    f.settingsSize = ini.size();
    for (size_t i = 0; i < values.size(); ++i)
        f.values[i] = values[i];
    return f;
}

const char Good[] = "[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";
const std::vector<uint32_t> GoodValues = {68, 65, 77, 2};

std::string Describe(const Report& r)
{
    std::string text;
    for (const Finding& f : r.findings)
        text += std::string(f.severity == Severity::Error ? "E " : f.severity == Severity::Warning ? "W " : "N ") +
                f.text + "\n";
    return text;
}

bool Has(const Report& r, Severity severity, const std::string& part)
{
    for (const Finding& f : r.findings)
        if (f.severity == severity && f.text.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(Check, GoodSettingsHaveNothingToReport)
{
    const Report r = Analyze(Facts(Good, GoodValues));
    EXPECT_TRUE(r.findings.empty()) << Describe(r);
    EXPECT_EQ(r.exitStatus, 0);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].line, 2);
    EXPECT_EQ(r.rows[0].keyName, "D");
    EXPECT_EQ(r.rows[0].does, "turns right while held");
    EXPECT_EQ(r.rows[1].does, "turns left while held");
    EXPECT_EQ(r.rows[2].does, "moves to the player once; again after a turn");
    EXPECT_EQ(r.rows[3].does, "turn step 200");
}

TEST(Check, TheShippedExampleGivesStatusZero)
{
    const Report r = Analyze(Facts(ReadSource("examples/velbrook.ini"), {102, 100, 101, 2}));
    EXPECT_EQ(r.exitStatus, 0) << Describe(r);
    EXPECT_TRUE(Has(r, Severity::Note, "Numpad")) << Describe(r);
}

struct FindingCase {
    const char* name;
    std::function<FolderFacts()> facts;
    Severity severity;
    const char* says;
};

FolderFacts With(const std::string& ini, std::vector<uint32_t> values, std::function<void(FolderFacts&)> change = {})
{
    FolderFacts f = Facts(ini, values);
    if (change)
        change(f);
    return f;
}

const std::string LeftAndMove = "left=65\r\nmoveto=77\r\n";
const std::string Three = "right=68\r\n" + LeftAndMove;

std::vector<FindingCase> FindingCases()
{
    return {
        {"no_settings_file", [] { return With("", {}, [](FolderFacts& f) { f.settings = SettingsFile::Missing; }); },
         Severity::Error, "There is no velbrook.ini beside velbrook.asi"},
        {"look_alike",
         [] {
             return With("", {}, [](FolderFacts& f) {
                 f.settings = SettingsFile::Missing;
                 f.lookAlikes = {"velbrook.ini.txt"};
             });
         },
         Severity::Error, "velbrook.ini.txt is here: rename it to velbrook.ini"},
        {"folder_in_its_place", [] { return With("", {}, [](FolderFacts& f) { f.settings = SettingsFile::Folder; }); },
         Severity::Error, "is a folder, not a file"},
        {"unreadable",
         [] {
             return With("", {}, [](FolderFacts& f) {
                 f.settings = SettingsFile::Unreadable;
                 f.settingsError = "error 32";
             });
         },
         Severity::Warning, "cannot be opened by this check (error 32)"},
        {"no_main_section", [] { return With("[Main settings]\r\n[other]\r\nright=68\r\n", {}); }, Severity::Error,
         "no [main] section (its sections: [Main settings], [other])"},
        {"no_sections", [] { return With("right=68\r\n", {}); }, Severity::Error, "it has no sections at all"},
        {"bom_then_main", [] { return With("\xEF\xBB\xBF" + std::string(Good), GoodValues); }, Severity::Error,
         "byte order mark, and [main] is on its first line"},
        {"sensitivity_missing",
         [] {
             return With("[main]\r\n" + Three, {68, 65, 77, 0});
         },
         Severity::Error, "sensitivity is not set, so it is 0"},
        {"key_missing",
         [] {
             return With("[main]\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n", {0, 65, 77, 2});
         },
         Severity::Warning, "right is not set, so it is 0"},
        {"hex_value",
         [] {
             return With("[main]\r\nright=0x66\r\n" + LeftAndMove + "sensitivity=2\r\n", {102, 65, 77, 2});
         },
         Severity::Warning, "right=0x66 on line 2 is not a plain decimal number: the plugin reads it as 102 (Numpad 6"},
        {"key_name_as_value",
         [] {
             return With("[main]\r\nright=D\r\n" + LeftAndMove + "sensitivity=2\r\n", {0, 65, 77, 2});
         },
         Severity::Error, "right=D on line 2 is not a decimal number: the plugin reads 0"},
        {"empty_value",
         [] {
             return With("[main]\r\nright=\r\n" + LeftAndMove + "sensitivity=2\r\n", {0, 65, 77, 2});
         },
         Severity::Error, "right has no value on line 2"},
        {"narrowed_large",
         [] {
             return With("[main]\r\n" + Three + "sensitivity=260\r\n", {68, 65, 77, 260});
         },
         Severity::Warning, "sensitivity=260 on line 5 is more than 255"},
        {"narrowed_negative",
         [] {
             return With("[main]\r\nright=-188\r\n" + LeftAndMove + "sensitivity=2\r\n",
                         {static_cast<uint32_t>(-188), 65, 77, 2});
         },
         Severity::Warning,
         "right=-188 on line 2 is negative: the reader takes it as -188, and only its low 8 bits count, so the plugin "
         "uses 68 (D)"},
        {"narrowed_beyond_32_bits",
         [] {
             return With("[main]\r\nright=4294967364\r\n" + LeftAndMove + "sensitivity=2\r\n", {68, 65, 77, 2});
         },
         Severity::Warning, "right=4294967364 on line 2 is more than 255"},
        {"sensitivity_out_of_range",
         [] {
             return With("[main]\r\n" + Three + "sensitivity=5\r\n", {68, 65, 77, 5});
         },
         Severity::Error, "sensitivity is 5: only 1 to 4 turn"},
        {"code_zero",
         [] {
             return With("[main]\r\nright=0\r\n" + LeftAndMove + "sensitivity=2\r\n", {0, 65, 77, 2});
         },
         Severity::Error, "right is 0: no key sends code 0"},
        {"unassigned_code",
         [] {
             return With("[main]\r\nright=7\r\n" + LeftAndMove + "sensitivity=2\r\n", {7, 65, 77, 2});
         },
         Severity::Error, "right is 7: no key sends code 7"},
        {"left_mouse_button",
         [] {
             return With("[main]\r\nright=68\r\nleft=65\r\nmoveto=1\r\nsensitivity=2\r\n", {68, 65, 1, 2});
         },
         Severity::Warning, "moveto is 1 (Left mouse button): the plugin moves to the player on every click"},
        {"right_and_left_share",
         [] {
             return With("[main]\r\nright=68\r\nleft=68\r\nmoveto=77\r\nsensitivity=2\r\n", {68, 68, 77, 2});
         },
         Severity::Error, "right and left are both 68 (D): while it is held, every pass sends both turns"},
        {"turn_and_move_share",
         [] {
             return With("[main]\r\nright=68\r\nleft=65\r\nmoveto=65\r\nsensitivity=2\r\n", {68, 65, 65, 2});
         },
         Severity::Warning, "left and moveto are both 65 (A): while it is held, every pass sends \"moveto player\""},
        {"unknown_key_near_miss", [] { return With(std::string(Good) + "rigth=5\r\n", GoodValues); }, Severity::Warning,
         "[main] has \"rigth\" on line 6, which the plugin does not read. Did you mean right?"},
        {"unknown_key", [] { return With(std::string(Good) + "colour=5\r\n", GoodValues); }, Severity::Warning,
         "\"colour\" on line 6, which the plugin does not read. Fix: remove it."},
        {"duplicate_key", [] { return With(std::string(Good) + "right=70\r\n", GoodValues); }, Severity::Warning,
         "right is set 2 times (lines 2, 6): Windows uses the first one, right=68"},
        {"duplicate_section", [] { return With(std::string(Good) + "[MAIN]\r\n", GoodValues); }, Severity::Warning,
         "[main] appears 2 times (lines 1, 6)"},
        {"path_too_long",
         [] {
             return With(Good, {}, [](FolderFacts& f) {
                 f.pluginPath = PluginPath::TooLong;
                 f.pluginPathLength = 260;
             });
         },
         Severity::Error, "260 characters long, and Windows gives a plugin at most 259"},
        {"path_not_ansi", [] { return With(Good, {}, [](FolderFacts& f) { f.pluginPath = PluginPath::NotAnsi; }); },
         Severity::Error, "characters that the system's ANSI code page cannot write"},
        {"no_plugin_here", [] { return With(Good, GoodValues, [](FolderFacts& f) { f.pluginPresent = false; }); },
         Severity::Warning, "this looks like the download folder"},
        {"no_engine_near", [] { return With(Good, GoodValues, [](FolderFacts& f) { f.engineAbove = false; }); },
         Severity::Warning, "ScriptDragon.dll is neither in this folder nor in the folder above"},
        {"binary_file", [] { return With(std::string("\x01\x00\x02[main]", 8), {}); }, Severity::Error,
         "does not look like text"},
        {"numpad_keys",
         [] {
             return With("[main]\r\nright=102\r\nleft=100\r\nmoveto=77\r\nsensitivity=2\r\n", {102, 100, 77, 2});
         },
         Severity::Note, "right and left are Numpad keys"},
        {"decimal_taken_from_the_hex_list",
         [] {
             return With("[main]\r\nright=66\r\nleft=100\r\nmoveto=101\r\nsensitivity=2\r\n", {66, 100, 101, 2});
         },
         Severity::Note,
         "right=66 is 66 (B). If you took 66 from Microsoft's list of key codes, that list is in hexadecimal: there 66 "
         "is Numpad 6 (NumLock on), which is 102 in decimal."},
    };
}

void PrintTo(const FindingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Findings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(Findings, EachAppearsOnItsSmallestFile)
{
    const FindingCase& c = GetParam();
    const Report r = Analyze(c.facts());
    EXPECT_TRUE(Has(r, c.severity, c.says)) << "wanted: " << c.says << "\ngot:\n" << Describe(r);
    EXPECT_EQ(r.exitStatus, c.severity == Severity::Error ? 2 : c.severity == Severity::Warning ? 1 : 0) << Describe(r);
    for (size_t i = 1; i < r.findings.size(); ++i)
        EXPECT_LE(r.findings[i - 1].severity, r.findings[i].severity) << "findings are not most serious first";
}

INSTANTIATE_TEST_SUITE_P(Cases, Findings, ::testing::ValuesIn(FindingCases()),
                         [](const ::testing::TestParamInfo<FindingCase>& p) { return std::string(p.param.name); });

TEST(Check, WithoutItsPathWholeThePluginUsesTheDefaultsAndTheRowsSaySo)
{
    FolderFacts f = Facts(Good, {});
    f.pluginPath = PluginPath::TooLong;
    f.pluginPathLength = 300;
    const Report r = Analyze(f);
    for (const SettingRow& row : r.rows)
        EXPECT_EQ(row.uses, 0) << row.key;
    EXPECT_EQ(r.rows[0].does, "nothing");
    EXPECT_EQ(r.rows[3].does, "turns nothing");
    EXPECT_EQ(r.exitStatus, 2);
}

// A long folder, every finding at once, and a value far wider than its column.
TEST(Check, TheReportIsAsciiAndFitsEightyColumns)
{
    FolderFacts f =
        Facts("\xEF\xBB\xBF[main]\nright=99999999999999999999999\nleft=\nmoveto=1\nsensitivity=260\nrigth=4\n",
              {0xFFFFFFFFu, 0, 1, 260});
    f.folder = "C:\\Program Files (x86)\\Some Game\\With A Long Name\\Data\\Plugins\\And More Plugins";
    f.engineAbove = false;
    const std::string text = FormatReport(Analyze(f), "title");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        for (char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
    }
    EXPECT_TRUE(std::regex_search(text, std::regex("Result: [0-9]+ errors"))) << text;
}

// It waits only where its window would close with the report unread.
TEST(Check, PausesOnlyInAConsoleOfItsOwn)
{
    struct Case {
        const char* name;
        bool owns, inputIsConsole, noPause, pauses;
    };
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

TEST(Check, WrapKeepsTheLeadAndIndentsTheRest)
{
    EXPECT_EQ(Wrap("ERROR    ", "one two three four", 9, 20), "ERROR    one two\n         three four\n");
    EXPECT_EQ(Wrap("", std::string(30, 'x'), 2, 20), std::string(30, 'x') + "\n");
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
    const std::string utf16 = std::string("\xFF\xFE[\0m\0a\0i\0n\0]\0\r\0\n\0r\0=\0\x31\0", 24);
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
    for (int code = 0; code < 256; ++code)
        if (KeyName(static_cast<uint8_t>(code)) == nullptr)
            unnamed.push_back(code);
    std::vector<int> expected = {0, 7, 10, 11, 14, 15, 94, 184, 185, 224, 232, 252, 255};
    const std::pair<int, int> unassigned[] = {{58, 64}, {136, 143}, {151, 159}, {193, 218}};
    for (const auto& [first, last] : unassigned)
        for (int code = first; code <= last; ++code)
            expected.push_back(code);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unnamed, expected);
    for (int i = 1; i < KeyNameCount; ++i)
        EXPECT_LT(KeyNames[i - 1].code, KeyNames[i].code);
}

// The part of a name before any remark in brackets: "Numpad 6 (NumLock on)" is "Numpad 6".
std::string BaseName(const std::string& name)
{
    return name.substr(0, name.find(" ("));
}

// Checks one "name  code" pair of a document against the table; "A to Z" with "65 to 90" checks both ends.
void ExpectAgrees(const std::string& where, const std::string& name, const std::string& code)
{
    const size_t nameTo = BaseName(name).find(" to "), codeTo = code.find(" to ");
    ASSERT_EQ(nameTo == std::string::npos, codeTo == std::string::npos) << where << ": " << name << " = " << code;
    std::vector<std::pair<std::string, int>> ends;
    if (codeTo == std::string::npos) {
        ends.push_back({BaseName(name), std::stoi(code)});
    } else {
        ends.push_back({BaseName(name).substr(0, nameTo), std::stoi(code.substr(0, codeTo))});
        ends.push_back({BaseName(name).substr(nameTo + 4), std::stoi(code.substr(codeTo + 4))});
    }
    for (const auto& [n, c] : ends) {
        const char* tableName = KeyName(static_cast<uint8_t>(c));
        ASSERT_NE(tableName, nullptr) << where << ": code " << c;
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
        if (line.empty() && pairs == 0)
            continue;
        if (line.empty() || line[0] != '|')
            break;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(std::regex_replace(cell, std::regex("^ +| +$|`"), ""));
        if (cells[0] == "Key" || cells[0].find("---") != std::string::npos)
            continue;
        for (size_t i = 0; i + 1 < cells.size(); i += 2)
            if (!cells[i].empty()) {
                ExpectAgrees("README.md", cells[i], cells[i + 1]);
                ++pairs;
            }
    }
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
    const std::regex pair("(\\S(?:.*?\\S)?) {2,}(\\d+(?: to \\d+)?)(?= {2,}|\\r?$)");
    int pairs = 0;
    while (std::getline(lines, line) && !line.empty() && line != "\r") {
        for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it) {
            ExpectAgrees("INSTALL.txt", (*it)[1], (*it)[2]);
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 20);
}

}  // namespace
