// The engine's file name and the names of its ten entry points: what the plugin binds and the checker
// looks for in the engine's export table. No platform types, so that the checker's judge can use them.
#pragma once

// The engine's file name, loaded bare so the platform's usual DLL search finds it.
#define ENGINE_DLL_NAME "ScriptDragon.dll"

// The one list of the entry points, as X(type, export name), in the engine's export order,
// which is also the order they are resolved and tested in. The types are the plugin's (engine/engine.h).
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

extern const char EngineDllName[];

// The ten export names, in the same order: counted from the list, so that it and the names never part.
#define ENGINE_ENTRY_ONE(type, name) +1
constexpr int EngineEntryPointCount = 0 ENGINE_ENTRY_POINTS(ENGINE_ENTRY_ONE);
#undef ENGINE_ENTRY_ONE
static_assert(EngineEntryPointCount == 10, "the engine has ten entry points");
extern const char* const EngineEntryPointNames[EngineEntryPointCount];
