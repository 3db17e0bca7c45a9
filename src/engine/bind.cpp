#include "engine/bind.h"

// GetProcAddress hands back a generic pointer; the contract gives each entry its real type.
template <typename Proc>
static void Resolve(HMODULE engine, const char* name, Proc& entry)
{
    entry = reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(engine, name)));
}

int BindEngine(HMODULE module)
{
    // The engine stays loaded for the life of the process: it is never freed.
    HMODULE engine = LoadLibraryA(EngineDllName);
    if (engine == nullptr)
        ReportFatalError(ENGINE_MISSING_FORMAT, EngineDllName);

    // All ten are stored before any is tested.
    Resolve(engine, "Nativecall", EngineApi.Nativecall);
    Resolve(engine, "Obscriptcall", EngineApi.Obscriptcall);
    Resolve(engine, "GetPlayerObjectHandle", EngineApi.GetPlayerObjectHandle);
    Resolve(engine, "ExecuteConsoleCommand", EngineApi.ExecuteConsoleCommand);
    Resolve(engine, "GetConsoleSelectedRef", EngineApi.GetConsoleSelectedRef);
    Resolve(engine, "dyn_cast", EngineApi.dyn_cast);
    Resolve(engine, "RegisterPlugin", EngineApi.RegisterPlugin);
    Resolve(engine, "WaitMs", EngineApi.WaitMs);
    Resolve(engine, "BSString_Create", EngineApi.BSString_Create);
    Resolve(engine, "BSString_Free", EngineApi.BSString_Free);

    // The entries we never call are required as strictly as the ones we do.
    if (!EngineApi.Nativecall || !EngineApi.Obscriptcall || !EngineApi.GetPlayerObjectHandle ||
        !EngineApi.ExecuteConsoleCommand || !EngineApi.GetConsoleSelectedRef || !EngineApi.dyn_cast ||
        !EngineApi.RegisterPlugin || !EngineApi.WaitMs || !EngineApi.BSString_Create || !EngineApi.BSString_Free)
        ReportFatalError(ENGINE_INCOMPLETE_FORMAT, EngineDllName);

    return EngineApi.RegisterPlugin(module);
}
