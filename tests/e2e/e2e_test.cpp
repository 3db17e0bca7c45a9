// The real velbrook.asi, loaded by a stand-in game beside a stand-in engine, under Wine.
#include <gtest/gtest.h>

#include <sstream>

#include "../engine_exports.h"
#include "../loop_cases.h"
#include "velbrook_config.h"
#include "wine_run.h"

namespace {

// Whether the relay trace shows the plugin's entry point returning TRUE for this notification.
bool PluginReturnedTrue(const std::string& relay, const std::string& reason)
{
    for (const std::string& line : TraceLines(relay, "L\"velbrook.asi\",reason=" + reason + ",")) {
        if (line.rfind("Ret  PE DLL") == std::string::npos)
            continue;
        const size_t at = line.rfind("retval=");
        return at != std::string::npos && line.substr(at + 7, line.find_first_of(" \r", at) - at - 7) == "1";
    }
    return false;
}

class Loop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Loop, RealPluginSendsTheCommandsAndWaitsOfEachPass)
{
    const LoopCase& c = GetParam();
    const GameFolders folders = MakeGameFolders(std::string("loop-") + c.name, "complete");
    if (c.settingsFile)
        WriteFile(folders.plugins + "/velbrook.ini", IniText(c.settings));

    const RunResult run = RunScenario(folders, c.keys, c.waits);

    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("registrations 1, with the plugin's handle"), std::string::npos) << run.out;
    EXPECT_EQ(EngineCalls(run.out), c.expected) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Loop, ::testing::ValuesIn(LoopCases()),
                         [](const ::testing::TestParamInfo<LoopCase>& param) { return CaseName(param.param); });

// The settings beside the game and in the working folder would turn both ways at 300; the plugin has none of its own.
TEST(Folders, SettingsOutsideThePluginsFolderAreIgnored)
{
    const GameFolders folders = MakeGameFolders("settings-elsewhere", "complete");
    const RunResult run = RunScenario(folders, {{0, KeyLeft, Down}, {0, KeyRight, Down}}, 4);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(EngineCalls(run.out), "....");
}

struct FailureCase {
    std::string name;
    std::string engineVariant;
    std::string text;
};

std::vector<FailureCase> FailureCases()
{
    std::vector<FailureCase> cases{
        {"engine_absent", "",
         "Can't load ScriptDragon.dll, download latest version from " VELBROOK_DOWNLOAD_HOST "/Files/tes/"}};
    const std::string incomplete = "ScriptDragon engine dll `ScriptDragon.dll` has not all needed functions inside, exiting";
    for (const char* name : EngineExportNames)
        cases.push_back({std::string("missing_") + name, std::string("missing-") + name, incomplete});
    cases.push_back({"missing_several", "missing-several", incomplete});
    return cases;
}

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Failure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failure, OneMessageBoxThenTheProcessEndsWithCodeZero)
{
    const FailureCase& c = GetParam();
    const GameFolders folders = MakeGameFolders("failure-" + c.name, c.engineVariant);
    WriteFile(folders.plugins + "/velbrook.ini", IniText(Keys(2)));

    const RunResult run = RunLauncher(folders, {WindowsPath(folders.plugins + "/velbrook.asi")}, true);

    EXPECT_EQ(run.exitCode, 0);
    const std::vector<MessageBoxCall> boxes = MessageBoxes(run.relay);
    ASSERT_EQ(boxes.size(), 1u) << run.out;
    EXPECT_EQ(boxes[0].owner, "00000000");
    EXPECT_TRUE(ShowsText(boxes[0], c.text)) << boxes[0].text;
    EXPECT_EQ(boxes[0].caption, "ScriptDragon plugin critical error");
    EXPECT_EQ(boxes[0].style, "00000010");
    EXPECT_EQ(run.out.find("RegisterPlugin"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("plugin loaded"), std::string::npos) << run.out;
    EXPECT_FALSE(TraceLines(run.relay, "Call KERNEL32.ExitProcess(00000000)").empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Failure, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// Lines as Wine 8 writes them; a long download host gives a text that the trace cuts.
TEST(RelayTrace, ReadsWholeCutAndEscapedStringsWhateverTheCaseOfTheModule)
{
    const std::string cutText = "Can't load ScriptDragon.dll, download latest version from https://" + std::string(232, 'a');
    const std::string relay =
        "0024:Call user32.MessageBoxA(00000000,0063f680 \"" + cutText +
        "\"...,66aa71c0 \"ScriptDragon plugin critical error\",00000010) ret=66a8172d\n"
        "0024:Ret  user32.MessageBoxA() retval=ffffffff ret=66a8172d\n"
        "0030:Call USER32.MessageBoxA(00000001,0063f680 \"say \\\"hi\\\", \\\\ok\",66aa71c0 \"c\",00000030) ret=1\n";
    const std::vector<MessageBoxCall> boxes = MessageBoxes(relay);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].textCut);
    EXPECT_EQ(boxes[0].text, cutText);
    EXPECT_TRUE(ShowsText(boxes[0], cutText + std::string(700, 'a') + ".example.com/Files/tes/"));
    EXPECT_FALSE(ShowsText(boxes[0], "Can't load something else"));
    EXPECT_EQ(boxes[0].caption, "ScriptDragon plugin critical error");
    EXPECT_EQ(boxes[0].style, "00000010");
    EXPECT_FALSE(boxes[1].textCut);
    EXPECT_EQ(boxes[1].owner, "00000001");
    EXPECT_EQ(boxes[1].text, "say \"hi\", \\ok");
    EXPECT_FALSE(ShowsText(boxes[1], "say \"hi\", \\ok and more"));
    EXPECT_EQ(boxes[1].caption, "c");
    EXPECT_EQ(boxes[1].style, "00000030");
}

TEST(RelayTrace, ReturnValueIsMatchedWhole)
{
    const std::string trace =
        "0024:Ret  PE DLL (proc=66A81390,module=66A80000 L\"VELBROOK.ASI\",reason=THREAD_ATTACH,res=00000000) retval=10\n"
        "0024:Ret  PE DLL (proc=66A81390,module=66A80000 L\"velbrook.asi\",reason=THREAD_DETACH,res=00000000) retval=1\n";
    EXPECT_FALSE(PluginReturnedTrue(trace, "THREAD_ATTACH"));
    EXPECT_TRUE(PluginReturnedTrue(trace, "THREAD_DETACH"));
}

// Thread attach, thread detach and unload reach the plugin, which returns TRUE and does nothing:
// no second registration, no message, and the engine it loaded stays loaded.
TEST(Notifications, ThreadsAndUnloadDoNothing)
{
    const GameFolders folders = MakeGameFolders("notifications", "complete");
    const RunResult run =
        RunLauncher(folders, {WindowsPath(folders.plugins + "/velbrook.asi"), "--notifications"}, true);

    EXPECT_EQ(run.exitCode, 0) << run.out;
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
