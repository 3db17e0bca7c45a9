// The contract with the script engine: its ten entry points, and the plugin's module-wide values.
#pragma once

#include <cstdint>

#include "engine/names.h"
#include "platform/win32.h"

extern "C" {
typedef void(__cdecl* ExecuteConsoleCommandProc)(const char* command, int32_t flags);
typedef int(__cdecl* RegisterPluginProc)(HMODULE plugin);
typedef void(__cdecl* WaitMsProc)(int32_t milliseconds);
// The entries we never call are only required to exist.
typedef void(__cdecl* UnusedEngineProc)();
}

struct EngineEntryPoints {
#define ENGINE_ENTRY_FIELD(type, name) type name;
    ENGINE_ENTRY_POINTS(ENGINE_ENTRY_FIELD)
#undef ENGINE_ENTRY_FIELD
};

// Written once at process attach, before registration; read-only afterwards.
extern HMODULE PluginModule;
extern EngineEntryPoints EngineApi;
