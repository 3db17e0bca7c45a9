#include "engine/bind.h"

#include "engine/engine.h"
#include "engine/fatal.h"
#include "engine/messages.h"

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
        ReportFatalError(EngineMissingMessage);

        // All ten are stored before any is tested.
#define RESOLVE_ENTRY(type, name) Resolve(engine, #name, EngineApi.name);
    ENGINE_ENTRY_POINTS(RESOLVE_ENTRY)
#undef RESOLVE_ENTRY

    // The entries we never call are required as strictly as the ones we do.
#define ENTRY_PRESENT(type, name) &&EngineApi.name != nullptr
    if (!(true ENGINE_ENTRY_POINTS(ENTRY_PRESENT)))
        ReportFatalError(EngineIncompleteMessage);
#undef ENTRY_PRESENT

    return EngineApi.RegisterPlugin(module);
}
