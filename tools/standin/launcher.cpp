// Stand-in for a game process, for tests and the demo only; never shipped.
// usage: launcher PLUGIN.asi [SCENARIO]     load the plugin as a game does, then run its main
//        launcher PLUGIN.asi --notifications start and end a thread, unload the plugin, report
#include <windows.h>

#include <cstdio>
#include <cstring>

typedef int(__cdecl* RegistrationsProc)(HMODULE*);
typedef BOOL(__cdecl* LoadScenarioProc)(const char*);
typedef void(__cdecl* PluginMainProc)();

static DWORD WINAPI IdleThread(LPVOID)
{
    return 0;
}

template <typename Proc>
static Proc Lookup(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A path past MAX_PATH can only be loaded through the wide call, with the \\?\ prefix.
static HMODULE LoadPlugin(const char* path)
{
    if (std::strlen(path) < MAX_PATH)
        return LoadLibraryA(path);
    static wchar_t wide[4096] = L"\\\\?\\";
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide + 4, 4096 - 4);
    return LoadLibraryW(wide);
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: launcher PLUGIN.asi [SCENARIO | --notifications]\n");
        return 2;
    }

    // A plugin that cannot bind ends the process inside this call.
    HMODULE plugin = LoadPlugin(argv[1]);
    if (plugin == nullptr) {
        std::printf("plugin did not load (error %lu)\n", GetLastError());
        return 3;
    }
    std::printf("plugin loaded\n");

    HMODULE engine = GetModuleHandleA("ScriptDragon.dll");
    RegistrationsProc registrations = engine ? Lookup<RegistrationsProc>(engine, "StandinRegistrations") : nullptr;
    HMODULE registered = nullptr;
    const int count = registrations ? registrations(&registered) : 0;
    std::printf("registrations %d, %s\n", count, registered == plugin ? "with the plugin's handle" : "not with the plugin's handle");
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
    PluginMainProc pluginMain = Lookup<PluginMainProc>(registered, "main");
    if (pluginMain == nullptr) {
        std::printf("the plugin has no main\n");
        return 6;
    }
    std::fflush(stdout);
    pluginMain();
    std::printf("main returned\n");
    return 7;
}
