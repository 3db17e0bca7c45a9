/*
 * Calls the plugin's DllMain directly and checks, event by event, how it loads the engine, looks
 * up its exports and registers, or shows a message box and ends the process. The fakes log each
 * step in fake::events, and most tests compare that whole list, so order and number of calls count
 * as much as the outcome. ResetUnbound must come before each Attach, because the plugin's globals
 * outlive a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine_exports.h"
#include "engine/engine.h"
#include "engine/fatal.h"
#include "fake_win32.h"
#include "velbrook_config.h"

// Must match the definition's linkage and calling convention, or the tests will not link to it.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

namespace {

// Matched whole against the logged event, so any change to the text, caption or type fails the
// test.
const std::string EngineMissingBox =
    "MessageBoxA owner=0 text=Can't load ScriptDragon.dll, download latest version from " VELBROOK_DOWNLOAD_HOST
    "/Files/tes/ caption=ScriptDragon plugin critical error type=16";
const std::string EngineIncompleteBox =
    "MessageBoxA owner=0 text=ScriptDragon engine dll `ScriptDragon.dll` has not all needed functions inside, "
    "exiting caption=ScriptDragon plugin critical error type=16";

// The plugin as the platform finds it before attach: nothing set.
void ResetUnbound()
{
    // The globals are cleared after the reset, so that nothing it puts into them remains.
    fake::Reset();
    PluginModule = nullptr;
    EngineApi = {};
}

// Attaches the plugin and returns the exit code, or -1 when the process was not ended.
long Attach(BOOL* result = nullptr)
{
    // The real ExitProcess never returns. The fake throws instead, which likewise keeps the code
    // after the call from running and lets the test go on.
    try {
        const BOOL r = DllMain(fake::PluginHandle, DLL_PROCESS_ATTACH, nullptr);
        if (result != nullptr)
            *result = r;
    } catch (const fake::ProcessExit& exit) {
        return exit.code;
    }
    return -1;
}

// The events of a full binding, in the order of EngineExportNames; the plugin must look the names
// up in that same order.
std::vector<std::string> AllLookups()
{
    std::vector<std::string> events{"LoadLibraryA ScriptDragon.dll"};
    for (const char* name : EngineExportNames)
        events.push_back(std::string("GetProcAddress ") + name);
    return events;
}

TEST(Start, EngineAbsentShowsTheDownloadMessageAndEndsTheProcess)
{
    ResetUnbound();
    fake::engineLoads = false;

    EXPECT_EQ(Attach(), 0);
    const std::vector<std::string> expected{"LoadLibraryA ScriptDragon.dll", EngineMissingBox, "ExitProcess 0"};
    EXPECT_EQ(fake::events, expected);
    EXPECT_EQ(fake::registrations, 0);
    // The handle is stored even though the load failed, so it must be set before the engine is
    // loaded.
    EXPECT_EQ(PluginModule, fake::PluginHandle);
}

TEST(Start, EachMissingEntryAloneResolvesAllTenThenEndsTheProcess)
{
    for (const char* missing : EngineExportNames) {
        ResetUnbound();
        std::erase(fake::engineExports, missing);

        EXPECT_EQ(Attach(), 0) << missing;
        // A missing name must not cut the lookups short: the box and the exit come only after the
        // last one.
        std::vector<std::string> expected = AllLookups();
        expected.push_back(EngineIncompleteBox);
        expected.push_back("ExitProcess 0");
        EXPECT_EQ(fake::events, expected) << missing;
        EXPECT_EQ(fake::registrations, 0) << missing;
    }
}

TEST(Start, SeveralMissingEntriesShowOneBox)
{
    // The last row removes every export, RegisterPlugin included.
    const std::vector<std::vector<std::string>> cases = {
        {"Nativecall", "BSString_Free"},
        {"ExecuteConsoleCommand", "RegisterPlugin", "WaitMs"},
        {std::begin(EngineExportNames), std::end(EngineExportNames)},
    };
    for (const auto& missing : cases) {
        ResetUnbound();
        for (const std::string& name : missing)
            std::erase(fake::engineExports, name);

        EXPECT_EQ(Attach(), 0);
        EXPECT_EQ(fake::messageBoxes, 1);
        EXPECT_EQ(fake::events.back(), "ExitProcess 0");
        // The box must come directly before the exit, with no call between them.
        EXPECT_EQ(fake::events[fake::events.size() - 2], EngineIncompleteBox);
        EXPECT_EQ(fake::registrations, 0);
    }
}

TEST(Start, CompleteEngineRegistersOnceWithThePluginHandleAfterEverythingIsSet)
{
    // The engine's answer is ignored: zero and negative results also leave DllMain returning TRUE,
    // since FALSE on attach would make Windows unload the plugin.
    for (int registerResult : {0, 1, -5}) {
        ResetUnbound();
        fake::registerResult = registerResult;

        // Starts as FALSE, so a TRUE can only come from DllMain.
        BOOL result = FALSE;
        EXPECT_EQ(Attach(&result), -1);
        EXPECT_EQ(result, TRUE) << "RegisterPlugin returned " << registerResult;

        std::vector<std::string> expected = AllLookups();
        expected.push_back("RegisterPlugin");
        EXPECT_EQ(fake::events, expected);
        EXPECT_EQ(fake::registrations, 1);
        EXPECT_EQ(fake::registeredModule, fake::PluginHandle);
        // Looking at the globals after DllMain could not tell whether they were set before the
        // registration call, so the fake notes it during that call.
        EXPECT_TRUE(fake::registrationSawEverythingSet);
        EXPECT_EQ(fake::messageBoxes, 0);
    }
}

// Thread attach, thread detach and process detach return TRUE and change nothing, before binding and after.
TEST(Start, OtherNotificationsDoNothing)
{
    for (bool boundFirst : {false, true}) {
        for (DWORD reason : {DLL_PROCESS_DETACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH}) {
            ResetUnbound();
            if (boundFirst) {
                ASSERT_EQ(Attach(), -1);
            }
            // Taken after the optional attach, so the checks compare with null values or bound
            // ones, whichever this round has.
            const HMODULE module = PluginModule;
            const EngineEntryPoints bound = EngineApi;
            // Drops the attach's own events, leaving only what the notification causes. The
            // registration count is not cleared and so stays at 1 after a binding.
            fake::events.clear();

            EXPECT_EQ(DllMain(fake::PluginHandle, reason, nullptr), TRUE) << reason;
            EXPECT_TRUE(fake::events.empty()) << reason;
            EXPECT_EQ(PluginModule, module) << reason;
            EXPECT_EQ(EngineApi.WaitMs, bound.WaitMs) << reason;
            EXPECT_EQ(EngineApi.ExecuteConsoleCommand, bound.ExecuteConsoleCommand) << reason;
            EXPECT_EQ(fake::registrations, boundFirst ? 1 : 0) << reason;
        }
    }
}

}  // namespace
