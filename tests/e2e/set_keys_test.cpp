// velbrook-check --set-keys under Wine: keys typed into a real console, the file it writes, and what the
// real plugin then polls and sends; what it leaves alone when told not to write, or when it cannot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string(1, c) + '\0';
    return out;
}

// The keys typed into the checker's console (see console_keys), and --set-keys on the plugins folder.
RunResult SetKeys(const GameFolders& f, const std::string& keys, const std::string& hold = "")
{
    std::vector<std::string> args{"--press", keys};
    if (!hold.empty())
        args.insert(args.end(), {"--hold", WindowsPath(hold)});
    args.insert(args.end(), {WindowsPath(Checker), "--set-keys", WindowsPath(f.plugins)});
    RunResult run = RunProgram(f, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe", args);
    std::erase(run.out, '\r');
    return run;
}

struct WriteCase {
    std::string name;
    std::string before;  // the settings file before; empty: none
    std::string keys;
    std::vector<int> polled;
    std::string turn;
    std::string says = "";
};

class Writes : public ::testing::TestWithParam<WriteCase> {};

// Keys pressed, the file written, and the real plugin polls exactly those keys and turns by that step.
TEST_P(Writes, ThePluginPollsThePressedKeys)
{
    const WriteCase& c = GetParam();
    const GameFolders f = MakeGameFolders("set-keys-" + c.name, "complete");
    const std::string ini = f.plugins + "/velbrook.ini";
    if (!c.before.empty())
        WriteTestFile(ini, c.before);

    const RunResult run = SetKeys(f, c.keys);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(Flattened(run.out).find("Write them to " + WindowsPath(ini) + "? (Y/N) Y"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Result: "), std::string::npos) << "no report after writing:\n" << run.out;
    EXPECT_NE(Flattened(run.out).find(Flattened(c.says)), std::string::npos) << c.says << "\n" << run.out;

    const PluginSeen seen = RunPlugin(f, f.plugins, "velbrook.asi");
    EXPECT_EQ(seen.polled, c.polled) << run.out;
    EXPECT_EQ(seen.firstTurn, c.turn) << run.out;

    const std::string after = ReadBytes(ini);
    if (c.before.empty()) {
        EXPECT_FALSE(fs::exists(ini + ".bak"));
    } else {
        EXPECT_EQ(ReadBytes(ini + ".bak"), c.before) << "the old file is kept as it was";
        EXPECT_EQ(run.out.find("velbrook.ini.bak\" is here"), std::string::npos) << "its own backup is no look-alike";
    }
    if (c.before.rfind("\xFF\xFE", 0) == 0) {
        EXPECT_EQ(after.rfind("\xFF\xFE", 0), 0u) << "UTF-16 stays UTF-16";
        EXPECT_NE(after.find(Utf16("; my keys\r\n").substr(2)), std::string::npos) << "its comment is kept";
    }
    EXPECT_FALSE(fs::exists(ini + ".new")) << "no temporary file left behind";
}

const WriteCase WriteCases[] = {
    {"j_l_k_2", Good, "74,76,75,50,89", {74, 76, 75}, "rotate z 200"},
    {"numpad_with_numlock_on", Good, "102n,100n,101n,51,89", {102, 100, 101}, "rotate z 300"},
    {"a_taken_key_then_another", Good, "74,74,76,75,98,89", {74, 76, 75}, "rotate z 200",
     "74 J is already turn right: press another key."},
    {"utf16_file_with_its_comments", Utf16("; my keys\r\n[main]\r\nright=1\r\nsensitivity=4\r\n"),
     "74,76,75,13,89", {74, 76, 75}, "rotate z 400"},
    {"no_file_yet", "", "74,76,75,49,89", {74, 76, 75}, "rotate z 100"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Writes, ::testing::ValuesIn(WriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& p) { return p.param.name; });

// Told not to write, or unable to, it leaves the file as it was and the folder without a new file.
TEST(SetKeys, LeavesTheFileAloneWhenItMustNotOrCannotWrite)
{
    struct Case {
        const char* name;
        std::string keys;
        int status;
        std::string says;
        bool hold = false, readOnly = false;
    };
    const Case cases[] = {
        {"esc", "74,27", 0, "Nothing written."},
        {"n", "74,76,75,50,78", 0, "Nothing written."},
        {"held_by_another_program", "74,76,75,50,89", 3, "is held open by another program (error 32", true},
        {"read_only", "74,76,75,50,89", 3, "is read-only: clear Read-only in its Properties", false, true},
    };
    for (const Case& c : cases) {
        const GameFolders f = MakeGameFolders(std::string("set-keys-alone-") + c.name, "complete");
        const std::string ini = f.plugins + "/velbrook.ini";
        const std::string before = "; mine\r\n[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";
        WriteTestFile(ini, before);
        if (c.readOnly)
            chmod(ini.c_str(), 0444);
        const std::set<std::string> files = FilesIn(f.plugins);

        const RunResult run = SetKeys(f, c.keys, c.hold ? ini : "");
        EXPECT_EQ(run.exitCode, c.status) << c.name << "\n" << run.out;
        EXPECT_NE(Flattened(run.out).find(c.says), std::string::npos) << c.name << "\n" << run.out;
        if (c.status == 3) {
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.name << ": one line\n" << run.out;
        }
        EXPECT_EQ(ReadBytes(ini), before) << c.name;
        EXPECT_EQ(FilesIn(f.plugins), files) << c.name;
        chmod(ini.c_str(), 0644);
    }
}

// Without a console it cannot read a key: one line, status 3, nothing written.
TEST(SetKeys, NeedsAConsole)
{
    const GameFolders f = MakeGameFolders("set-keys-no-console", "complete");
    WriteTestFile(f.plugins + "/velbrook.ini", Good);
    const RunResult run = RunProgram(f, Checker, {"--set-keys", WindowsPath(f.plugins)});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("--set-keys needs a console window"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(f.plugins + "/velbrook.ini"), Good);
}

}  // namespace
