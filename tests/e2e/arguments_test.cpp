// The real velbrook-check.exe under Wine answers each argument form with its exit status and its words.
#include <gtest/gtest.h>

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
#include "check/words/text.h"
#include "check_run.h"
#include "velbrook_config.h"
#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

// Each row of a table becomes one test: it builds game folders of its own, writes the row's
// settings beside the plugin, runs the checker with the row's arguments, then compares the exit
// status and looks for the row's text. The expected status also picks the stream: 3 means the text
// belongs on standard error, anything else on standard output. Whatever was printed on standard
// output is finally checked for width.
struct ArgumentCase {
    // Becomes both part of the scratch folder's name and the gtest parameter name, so it must be
    // unique and hold only letters, digits and underscores.
    std::string name;
    std::string settings;  // written beside the plugin; empty for none
    // A function rather than a list, because the table is built before the test makes the folders
    // whose paths the arguments need.
    std::function<std::vector<std::string>(const GameFolders&)> args;
    int status;
    std::string says;  // in the output, or on standard error for status 3
};

// Statuses in the rows: 0 for no findings that count or for plain information, 1 for warnings
// only, 2 for errors, 3 when the check cannot run. The texts are matched as substrings, so the
// comma in "1 warning," keeps "1 warnings" from passing.
std::vector<ArgumentCase> ArgumentCases()
{
    // The rows capture this by copy, since they are called long after this function has returned.
    const auto plugins = [](const GameFolders& f) { return WindowsPath(f.plugins); };
    // A second "right" line after a complete file gives exactly one warning, hence status 1.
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
             // The explicit std::string lets the vector's element type be deduced. Check adds
             // --no-pause as well, so the checker gets both spellings in one run.
             return std::vector{plugins(f), std::string("/no-pause")};
         },
         0, "Result: 0 errors"},
        // cmd's quoting rule leaves a quote where a quoted path ended in a backslash.
        {"trailing_quote", Good, [=](const GameFolders& f) { return std::vector{plugins(f) + "\""}; }, 0,
         "Result: 0 errors"},
    };
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ArgumentCase.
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
        // Counting newlines also requires the last one: a message without it counts 0, and a
        // second line makes 2.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line on standard error: " << err;
        EXPECT_EQ(out, "");
    } else {
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    // Only a path may run past 80 console cells, and only one of this test's, which the report prints whole.
    const std::string root = WindowsPath(folders.root);
    // A line of exactly 80 cells passes; one of 81 must contain the test's root path. With status
    // 3 the output should be empty, leaving nothing to measure.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(CellWidth(line) <= 80 || line.find(root) != std::string::npos) << "over 80 cells: " << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, Arguments, ::testing::ValuesIn(ArgumentCases()),
                         [](const ::testing::TestParamInfo<ArgumentCase>& p) { return p.param.name; });

}  // namespace
