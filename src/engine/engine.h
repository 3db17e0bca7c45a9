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

// The one list of the entry points, as X(type, export name), in the engine's export order,
// which is also the order they are resolved and tested in.
#define ENGINE_ENTRY_POINTS(X)                          \
    X(UnusedEngineProc, Nativecall)                     \
    X(UnusedEngineProc, Obscriptcall)                   \
    X(UnusedEngineProc, GetPlayerObjectHandle)          \
    X(ExecuteConsoleCommandProc, ExecuteConsoleCommand) \
    X(UnusedEngineProc, GetConsoleSelectedRef)          \
    X(UnusedEngineProc, dyn_cast)                       \
    X(RegisterPluginProc, RegisterPlugin)               \
    X(WaitMsProc, WaitMs)                               \
    X(UnusedEngineProc, BSString_Create)                \
    X(UnusedEngineProc, BSString_Free)

struct EngineEntryPoints {
#define ENGINE_ENTRY_FIELD(type, name) type name;
    ENGINE_ENTRY_POINTS(ENGINE_ENTRY_FIELD)
#undef ENGINE_ENTRY_FIELD
};

extern const char EngineDllName[];

// The ten export names, in the same order: counted from the list, so that it and the names never part.
#define ENGINE_ENTRY_ONE(type, name) +1
constexpr int EngineEntryPointCount = 0 ENGINE_ENTRY_POINTS(ENGINE_ENTRY_ONE);
#undef ENGINE_ENTRY_ONE
static_assert(EngineEntryPointCount == 10, "the engine has ten entry points");
extern const char* const EngineEntryPointNames[EngineEntryPointCount];

// Written once at process attach, before registration; read-only afterwards.
extern HMODULE PluginModule;
extern EngineEntryPoints EngineApi;
