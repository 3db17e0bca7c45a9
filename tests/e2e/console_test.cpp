// The real velbrook-check.exe under Wine in a real console: it waits only in a console of its own, reads the
// console's own input for --keys and --set-keys, reads only, and never waits for input that is not a console.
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
#include "check/words/text.h"
#include "check_run.h"
#include "velbrook_config.h"
#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

// S at the offer, then J, L, K, the step 3 and Y, each typed once its prompt shows.
const std::vector<std::pair<std::string, std::string>> SetKeysByTyping = {
    {"Press S to set the keys", "s"}, {"Turn right", "j"}, {"Turn left", "l"},
    {"Move to the player", "k"},      {"Turn step", "3"},  {"Write them to", "y"},
};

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

    const TerminalRun run = RunInTerminal(folders, {VELBROOK_WINE, checker}, true, SetKeysByTyping);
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

    const TerminalRun run = RunInTerminal(folders, {VELBROOK_WINE, checker}, true, SetKeysByTyping);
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
