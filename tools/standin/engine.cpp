// Stand-in for the script engine, for tests and the demo only; never shipped.
// It exports the engine's ten names, records every call the plugin makes on standard output,
// plays a key scenario on the calling thread's key state, and ends the process after a set number of waits.
// Several copies of the plugin take turns on that one thread, each on a fiber of its own.
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct KeyChange {
    int atWait;
    int key;
    int state;
};

KeyChange scenario[512];
int scenarioLength;
long waitLimit = 1000;
long idleSeconds;  // set: the first wait says "ready" and then idles, as a running game does
long waits;        // the passes made: as many waits as the copy that has waited least
int registrations;
HMODULE registeredModule;

typedef void(__cdecl* PluginMainProc)();

// The copies whose mains run, each on a fiber of its own; one copy runs on the game's thread as it is.
struct Copy {
    PluginMainProc main;
    LPVOID fiber;
    long waits;
};

Copy copies[8];
int copyCount = 1;
int running;  // the copy whose turn it is

void Say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

// GetKeyState reads the calling thread's state, which the plugin's main thread shares with us here.
void ApplyKeyChanges()
{
    BYTE keys[256];
    GetKeyboardState(keys);
    bool changed = false;
    for (int i = 0; i < scenarioLength; ++i) {
        if (scenario[i].atWait == waits) {
            keys[scenario[i].key] = static_cast<BYTE>(scenario[i].state);
            changed = true;
        }
    }
    if (changed)
        SetKeyboardState(keys);
}

// A copy's fiber: its main, which never returns but where a fault makes it.
VOID CALLBACK RunCopy(LPVOID copy)
{
    copies[reinterpret_cast<intptr_t>(copy)].main();
    Say("main returned\n");
    ExitProcess(7);
}

}  // namespace

extern "C" {

void __cdecl Nativecall() {}
void __cdecl Obscriptcall() {}
void __cdecl GetPlayerObjectHandle() {}
void __cdecl GetConsoleSelectedRef() {}
void __cdecl dyn_cast() {}
void __cdecl BSString_Create() {}
void __cdecl BSString_Free() {}

void __cdecl ExecuteConsoleCommand(const char* command, int32_t flags)
{
    Say("ExecuteConsoleCommand \"%s\" %d\n", command, static_cast<int>(flags));
}

int __cdecl RegisterPlugin(HMODULE plugin)
{
    ++registrations;
    registeredModule = plugin;
    Say("RegisterPlugin\n");
    return 1;
}

// Returns when standard input reaches its end: the test's way to end the game.
DWORD WINAPI ReadInputToItsEnd(LPVOID)
{
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    }
    return 0;
}

void __cdecl WaitMs(int32_t milliseconds)
{
    if (idleSeconds > 0) {
        Say("ready\n");
        HANDLE input = CreateThread(nullptr, 0, ReadInputToItsEnd, nullptr, 0, nullptr);
        WaitForSingleObject(input, static_cast<DWORD>(idleSeconds * 1000));
        Say("end of idling\n");
        ExitProcess(0);
    }
    ++copies[running].waits;
    Say("WaitMs %d\n", static_cast<int>(milliseconds));
    long passes = copies[0].waits;
    for (int i = 1; i < copyCount; ++i)
        passes = copies[i].waits < passes ? copies[i].waits : passes;
    if (passes > waits) {
        waits = passes;
        if (waits >= waitLimit) {
            Say("end after %ld waits\n", waits);
            ExitProcess(0);
        }
        ApplyKeyChanges();
    }
    // Each wait gives the next copy its turn, as each copy's script yields to the others.
    if (copyCount > 1) {
        running = (running + 1) % copyCount;
        Say("to copy %d\n", running + 1);
        SwitchToFiber(copies[running].fiber);
    }
}

// Runs the mains of several copies of the plugin, the first on this thread: each wait passes the turn to the
// next copy, and a pass of the scenario ends once each copy has waited once more. Returns if the first returns.
void __cdecl StandinRunCopies(PluginMainProc* mains, int count)
{
    copyCount = count < 8 ? count : 8;
    copies[0] = {mains[0], ConvertThreadToFiber(nullptr), 0};
    for (int i = 1; i < copyCount; ++i)
        copies[i] = {mains[i], CreateFiber(0, RunCopy, reinterpret_cast<LPVOID>(static_cast<intptr_t>(i))), 0};
    mains[0]();
}

// What the launcher needs to play the part of the game: who registered, and the scenario to run.
int __cdecl StandinRegistrations(HMODULE* plugin)
{
    *plugin = registeredModule;
    return registrations;
}

// Lines: "waits N" ends the run inside the N-th wait; "key AT CODE STATE" sets a key's state byte
// (0x80 down, 0x01 toggled) once AT waits have been made, AT 0 being before the first pass; "idle N" makes
// the first wait print "ready" and idle until standard input ends or N seconds pass, then end the game.
BOOL __cdecl StandinLoadScenario(const char* path)
{
    FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return FALSE;
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        KeyChange change;
        long limit;
        if (std::sscanf(line, "waits %ld", &limit) == 1)
            waitLimit = limit;
        else if (std::sscanf(line, "idle %ld", &limit) == 1)
            idleSeconds = limit;
        else if (std::sscanf(line, "key %d %i %i", &change.atWait, &change.key, &change.state) == 3 &&
                 scenarioLength < 512 && change.key >= 0 && change.key < 256)
            scenario[scenarioLength++] = change;
    }
    std::fclose(file);
    ApplyKeyChanges();
    return TRUE;
}

}  // extern "C"
