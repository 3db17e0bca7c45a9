// The contract with the script engine: its ten entry points, and the plugin's module-wide values.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The engine's file name, loaded bare so the platform's usual DLL search finds it.
#define ENGINE_DLL_NAME "ScriptDragon.dll"

extern "C" {
typedef void(__cdecl* ExecuteConsoleCommandProc)(const char* command, int32_t flags);
typedef int(__cdecl* RegisterPluginProc)(HMODULE plugin);
typedef void(__cdecl* WaitMsProc)(int32_t milliseconds);
// The entries we never call are only required to exist.
typedef void(__cdecl* UnusedEngineProc)();
}

// In the engine's export order, which is also the order they are resolved and tested in.
struct EngineEntryPoints {
    UnusedEngineProc Nativecall;
    UnusedEngineProc Obscriptcall;
    UnusedEngineProc GetPlayerObjectHandle;
    ExecuteConsoleCommandProc ExecuteConsoleCommand;
    UnusedEngineProc GetConsoleSelectedRef;
    UnusedEngineProc dyn_cast;
    RegisterPluginProc RegisterPlugin;
    WaitMsProc WaitMs;
    UnusedEngineProc BSString_Create;
    UnusedEngineProc BSString_Free;
};

extern const char EngineDllName[];

// Written once at process attach, before registration; read-only afterwards.
extern HMODULE PluginModule;
extern EngineEntryPoints EngineApi;
