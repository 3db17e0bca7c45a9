/*
 * Defines the Win32 calls under their own names, answers them from the variables in namespace
 * fake, and logs what was asked. Those variables are global and shared by all tests in the
 * program, so a test calls Reset, then sets its script and limits, then starts the code under
 * test. In a run, RunMain enters PluginMain, GetKeyState serves the scripted keys, and each
 * EngineWaitMs moves the script on. Exceptions end what would otherwise not return: RunEnded for
 * the loop, ProcessExit for ExitProcess.
 */
#include "fake_win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "../engine_exports.h"
#include "control/main.h"
#include "engine/engine.h"

namespace fake {

// Until the first Reset these are merely empty or zero: engineLoads is false, so LoadLibraryA
// would fail, and recording is off.
std::string modulePath;
bool modulePathFails;
std::vector<HMODULE> modulePathQueries;
std::set<uint8_t> leadBytes;
std::map<std::string, UINT> profile;
std::vector<ProfileRead> profileReads;
uint8_t keyStates[256];
long keyQueries[256];
long keyQueriesOutOfRange;
bool engineLoads;
std::vector<std::string> engineExports;
std::vector<std::string> events;
int messageBoxes;
int registrations;
HMODULE registeredModule;
bool registrationSawEverythingSet;
int registerResult;
std::string engineLog;
std::vector<KeyChange> keyScript;
long keyScriptPeriod;
long waits;
long waitLimit;
bool recording;
void (*onWait)(long waits);

// A pass polls three keys and then waits; far more polls than that without a wait is a loop that
// would spin for ever in a real engine, so the run ends and the test fails.
static long pollsSinceWait;
// At three polls a pass this allows 3333 full passes without a wait.
constexpr long SpinningPolls = 10000;

// A key keeps its state until another change names it. With a period of 4, a change at 1 applies
// at waits 1, 5 and 9, and one at 4 or later never does. If two changes set the same key at the
// same wait, the later in the list wins.
static void ApplyKeyScript()
{
    const long at = keyScriptPeriod != 0 ? waits % keyScriptPeriod : waits;
    for (const KeyChange& change : keyScript)
        if (change.atWait == at)
            keyStates[change.key] = change.state;
}

static void __cdecl EngineExecuteConsoleCommand(const char* command, int32_t flags)
{
    // With recording off the log stays empty, but waits are still counted and the key script still
    // runs.
    if (!recording)
        return;
    engineLog += '[';
    engineLog += command;
    if (flags != 0)
        engineLog += " flags=" + std::to_string(flags);
    engineLog += ']';
}

static void __cdecl EngineWaitMs(int32_t milliseconds)
{
    // The order matters. The hook sees the new count and runs before the limit is checked, and the
    // last wait is logged before the run ends. With waitLimit 3 the third wait throws, so script
    // entries for wait 3 are not applied.
    ++waits;
    pollsSinceWait = 0;
    if (onWait != nullptr)
        onWait(waits);
    if (recording)
        engineLog += milliseconds == 0 ? "." : "(wait " + std::to_string(milliseconds) + ")";
    if (waits >= waitLimit)
        throw RunEnded{};
    ApplyKeyScript();
}

static int __cdecl EngineRegisterPlugin(HMODULE module)
{
    ++registrations;
    registeredModule = module;
    // Taken during the call, because it checks what was ready at registration, not what is set
    // later.
    registrationSawEverythingSet = PluginModule == module && EngineApi.Nativecall && EngineApi.Obscriptcall &&
        EngineApi.GetPlayerObjectHandle && EngineApi.ExecuteConsoleCommand && EngineApi.GetConsoleSelectedRef &&
        EngineApi.dyn_cast && EngineApi.RegisterPlugin && EngineApi.WaitMs && EngineApi.BSString_Create &&
        EngineApi.BSString_Free;
    events.push_back("RegisterPlugin");
    return registerResult;
}

// Gives the other exports a non-null address to bind. Its signature is not theirs, so it is not
// for calling.
static void __cdecl EngineUnused() {}

template <typename Proc>
static FARPROC AsFarProc(Proc proc)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(proc));
}

static FARPROC ExportAddress(const std::string& name)
{
    if (name == "ExecuteConsoleCommand")
        return AsFarProc(&EngineExecuteConsoleCommand);
    if (name == "WaitMs")
        return AsFarProc(&EngineWaitMs);
    if (name == "RegisterPlugin")
        return AsFarProc(&EngineRegisterPlugin);
    return AsFarProc(&EngineUnused);
}

void Reset()
{
    modulePath = "C:\\Game\\Plugins\\velbrook.asi";
    modulePathFails = false;
    modulePathQueries.clear();
    leadBytes.clear();
    profile.clear();
    profileReads.clear();
    std::fill(std::begin(keyStates), std::end(keyStates), uint8_t{0});
    std::fill(std::begin(keyQueries), std::end(keyQueries), 0L);
    keyQueriesOutOfRange = 0;
    engineLoads = true;
    engineExports.assign(std::begin(EngineExportNames), std::end(EngineExportNames));
    events.clear();
    messageBoxes = 0;
    registrations = 0;
    registeredModule = nullptr;
    registrationSawEverythingSet = false;
    registerResult = 1;
    engineLog.clear();
    keyScript.clear();
    keyScriptPeriod = 0;
    waits = 0;
    // With 0 the first wait already ends the run, so a test that needs more passes must raise it.
    waitLimit = 0;
    recording = true;
    onWait = nullptr;
    pollsSinceWait = 0;

    PluginModule = PluginHandle;
    // Clears entries bound by an earlier test; the three set below let PluginMain run without
    // loading the engine first.
    EngineApi = {};
    EngineApi.ExecuteConsoleCommand = &EngineExecuteConsoleCommand;
    EngineApi.WaitMs = &EngineWaitMs;
    EngineApi.RegisterPlugin = &EngineRegisterPlugin;
}

void RunMain()
{
    // Applies the entries for wait 0, which must be in place before the first poll.
    ApplyKeyScript();
    try {
        PluginMain();
    } catch (const RunEnded&) {
    }
}

}  // namespace fake

using namespace fake;

extern "C" {

HMODULE LoadLibraryA(LPCSTR fileName)
{
    events.push_back(std::string("LoadLibraryA ") + fileName);
    return engineLoads ? EngineHandle : nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    events.push_back(std::string("GetProcAddress ") + procName);
    if (module != EngineHandle)
        return nullptr;
    // The list holds std::string, so this compares the text of the names, not pointers.
    if (std::find(engineExports.begin(), engineExports.end(), procName) == engineExports.end())
        return nullptr;
    return ExportAddress(procName);
}

void ExitProcess(UINT exitCode)
{
    events.push_back("ExitProcess " + std::to_string(exitCode));
    throw ProcessExit{exitCode};
}

// As the real call: copies what fits, always terminates, and returns the size when the path was cut.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    modulePathQueries.push_back(module);
    if (modulePathFails || size == 0)
        return 0;
    // The 28-character path from Reset fits a buffer of 29. With size 28, 27 characters and the
    // terminator are written and 28 is returned. Size 0 has returned above, as size - 1 would
    // wrap.
    const size_t copied = std::min<size_t>(modulePath.size(), size - 1);
    std::memcpy(fileName, modulePath.data(), copied);
    fileName[copied] = '\0';
    return modulePath.size() < size ? static_cast<DWORD>(modulePath.size()) : size;
}

UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName)
{
    profileReads.push_back({appName, keyName, fileName, defaultValue});
    // The match is exact, case included, so a test must spell path, section and key as the plugin
    // passes them.
    const auto found = profile.find(std::string(fileName) + "|" + appName + "|" + keyName);
    return found == profile.end() ? static_cast<UINT>(defaultValue) : found->second;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    ++messageBoxes;
    events.push_back("MessageBoxA owner=" + std::to_string(reinterpret_cast<uintptr_t>(owner)) + " text=" + text +
                     " caption=" + caption + " type=" + std::to_string(type));
    return 1;
}

// As documented: the high-order bit when down (with the low byte clear), the low-order bit when toggled.
SHORT GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255) {
        ++keyQueriesOutOfRange;
        return 0;
    }
    if (++pollsSinceWait > SpinningPolls) {
        ADD_FAILURE() << SpinningPolls << " key polls without a wait: the loop never yields to the engine";
        // ADD_FAILURE only records the failure; the throw is what leaves the loop.
        throw RunEnded{};
    }
    const uint8_t state = keyStates[virtualKey];
    ++keyQueries[virtualKey];
    // A state of 0x81 gives 0x8001, negative as a SHORT; 0x01 gives 1. The other bits are dropped.
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

BOOL IsDBCSLeadByte(BYTE testChar)
{
    return leadBytes.count(testChar) != 0 ? TRUE : FALSE;
}

}  // extern "C"
