// Stand-in for a game process, for tests and the demo only; never shipped.
// usage: launcher PLUGIN.asi [SCENARIO [--also OTHER.asi]... [--deny-access]]
//                                          load the plugin as a game does (and other copies of it), then
//                                          run its main (and theirs, taking turns); --deny-access first
//                                          takes every right to this process from other programs
//        launcher PLUGIN.asi --notifications start and end a thread, unload the plugin, report
#include <windows.h>

#include <aclapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

typedef int(__cdecl* RegistrationsProc)(HMODULE*);
typedef BOOL(__cdecl* LoadScenarioProc)(const char*);
typedef void(__cdecl* PluginMainProc)();
typedef void(__cdecl* RunCopiesProc)(PluginMainProc*, int);

static DWORD WINAPI IdleThread(LPVOID)
{
    return 0;
}

template <typename Proc>
static Proc Lookup(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Through the wide call, as a game may: the path need not fit the ANSI code page, and one past
// MAX_PATH loads with the \\?\ prefix.
static HMODULE LoadPlugin()
{
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr || count < 2)
        return nullptr;
    static wchar_t path[8192] = L"\\\\?\\";
    const bool longPath = std::wcslen(args[1]) >= MAX_PATH;
    std::wcsncpy(longPath ? path + 4 : path, args[1], 8192 - 5);
    LocalFree(args);
    return LoadLibraryW(path);
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: launcher PLUGIN.asi [SCENARIO | --notifications]\n");
        return 2;
    }

    // A plugin that cannot bind ends the process inside this call.
    HMODULE plugin = LoadPlugin();
    if (plugin == nullptr) {
        std::printf("plugin did not load (error %lu)\n", GetLastError());
        return 3;
    }
    std::printf("plugin loaded\n");

    HMODULE engine = GetModuleHandleA("ScriptDragon.dll");
    RegistrationsProc registrations = engine ? Lookup<RegistrationsProc>(engine, "StandinRegistrations") : nullptr;
    HMODULE registered = nullptr;
    const int count = registrations ? registrations(&registered) : 0;
    std::printf("registrations %d, %s\n", count,
                registered == plugin ? "with the plugin's handle" : "not with the plugin's handle");
    std::fflush(stdout);
    if (count != 1 || registered != plugin)
        return 4;

    if (argc > 2 && std::strcmp(argv[2], "--notifications") == 0) {
        HANDLE thread = CreateThread(nullptr, 0, IdleThread, nullptr, 0, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        const BOOL unloaded = FreeLibrary(plugin);
        std::printf("thread started and ended, plugin %s\n", unloaded ? "unloaded" : "not unloaded");
        std::printf("registrations %d after the notifications\n", registrations(&registered));
        std::printf("engine %s\n", GetModuleHandleA("ScriptDragon.dll") ? "still loaded" : "unloaded");
        return 0;
    }

    if (argc > 2 && !Lookup<LoadScenarioProc>(engine, "StandinLoadScenario")(argv[2])) {
        std::printf("cannot read scenario %s\n", argv[2]);
        return 5;
    }
    PluginMainProc mains[8] = {Lookup<PluginMainProc>(plugin, "main")};
    int copies = 1;
    // Where each copy lies, so that a test can tell whose calls the relay trace shows.
    std::printf("copy 1 at %08lx\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(plugin)));
    // Other copies, as an engine that loads every .asi file would; and a game that others may not look into.
    int wideCount = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    for (int i = 3; i + 1 < argc && i + 1 < wideCount && copies < 8; ++i) {
        if (std::strcmp(argv[i], "--also") != 0)
            continue;
        HMODULE copy = LoadLibraryW(wide[i + 1]);
        if (copy == nullptr) {
            std::printf("cannot load %s (error %lu)\n", argv[i + 1], GetLastError());
            return 8;
        }
        mains[copies++] = Lookup<PluginMainProc>(copy, "main");
        std::printf("copy %d at %08lx\n", copies, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(copy)));
    }
    for (int i = 3; i < argc; ++i) {
        ACL empty;
        if (std::strcmp(argv[i], "--deny-access") == 0 &&
            (!InitializeAcl(&empty, sizeof empty, ACL_REVISION) ||
             SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &empty,
                             nullptr) != ERROR_SUCCESS)) {
            std::printf("cannot deny access to this process\n");
            return 9;
        }
    }

    for (int i = 0; i < copies; ++i) {
        if (mains[i] == nullptr) {
            std::printf("the plugin has no main\n");
            return 6;
        }
    }
    std::fflush(stdout);
    if (copies == 1)
        mains[0]();
    else
        Lookup<RunCopiesProc>(engine, "StandinRunCopies")(mains, copies);
    std::printf("main returned\n");
    return 7;
}
