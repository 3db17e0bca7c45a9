// The real velbrook.asi, loaded by a stand-in game beside a stand-in engine, under Wine.
#include <gtest/gtest.h>

#include <sstream>

#include "../engine_exports.h"
#include "../loop_cases.h"
#include "velbrook_config.h"
#include "wine_run.h"

namespace {

// The parameter is one LoopCase: settings, key events, a number of waits and the engine calls
// expected from them. The test body holds no per-case branches except whether a settings file is
// written.
class Loop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Loop, RealPluginSendsTheCommandsAndWaitsOfEachPass)
{
    const LoopCase& c = GetParam();
    const GameFolders folders = MakeGameFolders(std::string("loop-") + c.name, "complete");
    // A case without a settings file leaves the plugin's folder with no velbrook.ini written by
    // the test, so it covers a missing file rather than an empty one.
    if (c.settingsFile)
        WriteTestFile(folders.plugins + "/velbrook.ini", SettingsText(c.settings));

    const RunResult run = RunScenario(folders, c.keys, c.waits);

    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("registrations 1, with the plugin's handle"), std::string::npos) << run.out;
    // The whole record is compared, so an extra, missing or reordered call fails the case, not
    // just a wrong command.
    EXPECT_EQ(EngineCalls(run.out), c.expected) << run.out;
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Scenarios, Loop, ::testing::ValuesIn(LoopCases()),
                         [](const ::testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

// The settings beside the game and in the working folder would turn both ways at 300; the plugin has none of its own.
TEST(Folders, SettingsOutsideThePluginsFolderAreIgnored)
{
    const GameFolders folders = MakeGameFolders("settings-elsewhere", "complete");
    const RunResult run = RunScenario(folders, {{0, KeyLeft, Down}, {0, KeyRight, Down}}, 4);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Both turn keys are down, yet the record for the 4 waits is four dots with no command between
    // them.
    EXPECT_EQ(EngineCalls(run.out), "....");
}

struct FailureCase {
    std::string name;
    std::string engineVariant;
    std::string text;
};

std::vector<FailureCase> FailureCases()
{
    std::vector<FailureCase> cases{{"engine_absent", "",
                                    "Can't load ScriptDragon.dll, download latest version from " VELBROOK_DOWNLOAD_HOST
                                    "/Files/tes/"}};
    const std::string incomplete =
        "ScriptDragon engine dll `ScriptDragon.dll` has not all needed functions inside, exiting";
    for (const char* name : EngineExportNames)
        cases.push_back({std::string("missing_") + name, std::string("missing-") + name, incomplete});
    cases.push_back({"missing_several", "missing-several", incomplete});
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Failure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failure, OneMessageBoxThenTheProcessEndsWithCodeZero)
{
    const FailureCase& c = GetParam();
    const GameFolders folders = MakeGameFolders("failure-" + c.name, c.engineVariant);
    WriteTestFile(folders.plugins + "/velbrook.ini", SettingsText(Keys(2)));

    const RunResult run = RunLauncher(folders, {WindowsPath(folders.plugins + "/velbrook.asi")}, true);

    EXPECT_EQ(run.exitCode, 0);
    const std::vector<MessageBoxCall> boxes = MessageBoxes(run.relay);
    // This one is an ASSERT because the checks below index boxes[0], which an empty list doesn't
    // have.
    ASSERT_EQ(boxes.size(), 1u) << run.out;
    EXPECT_EQ(boxes[0].owner, "00000000");
    EXPECT_TRUE(ShowsText(boxes[0], c.text)) << boxes[0].text;
    EXPECT_EQ(boxes[0].caption, "ScriptDragon plugin critical error");
    // Hexadecimal 10 is MB_ICONERROR with the plain OK button.
    EXPECT_EQ(boxes[0].style, "00000010");
    // Exit code 0 alone would also fit a normal run, so the two lines a successful load prints
    // must both be absent.
    EXPECT_EQ(run.out.find("RegisterPlugin"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("plugin loaded"), std::string::npos) << run.out;
    EXPECT_FALSE(TraceLines(run.relay, "Call KERNEL32.ExitProcess(00000000)").empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Failure, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// Thread attach, thread detach and unload reach the plugin, which returns TRUE and does nothing:
// no second registration, no message, and the engine it loaded stays loaded.
TEST(Notifications, ThreadsAndUnloadDoNothing)
{
    const GameFolders folders = MakeGameFolders("notifications", "complete");
    const RunResult run =
        RunLauncher(folders, {WindowsPath(folders.plugins + "/velbrook.asi"), "--notifications"}, true);

    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Comparing the full output also catches a second RegisterPlugin line, which a search for
    // single lines would miss.
    EXPECT_EQ(run.out,
              "RegisterPlugin\n"
              "plugin loaded\n"
              "registrations 1, with the plugin's handle\n"
              "thread started and ended, plugin unloaded\n"
              "registrations 1 after the notifications\n"
              "engine still loaded\n");
    EXPECT_TRUE(MessageBoxes(run.relay).empty());
    for (const char* reason : {"THREAD_ATTACH", "THREAD_DETACH", "PROCESS_DETACH"})
        EXPECT_TRUE(PluginReturnedTrue(run.relay, reason)) << reason;
}

}  // namespace
