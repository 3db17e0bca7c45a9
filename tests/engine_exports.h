// The engine's ten export names, in the order the plugin resolves and tests them.
#pragma once

inline const char* const EngineExportNames[] = {
    "Nativecall",
    "Obscriptcall",
    "GetPlayerObjectHandle",
    "ExecuteConsoleCommand",
    "GetConsoleSelectedRef",
    "dyn_cast",
    "RegisterPlugin",
    "WaitMs",
    "BSString_Create",
    "BSString_Free",
};
