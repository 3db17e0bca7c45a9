#include "engine/bind.h"

#include "engine/engine.h"
#include "engine/fatal.h"
#include "velbrook_config.h"

// Both messages are whole when building: the engine's name and the download host are known then, so
// nothing is formatted at run time.
static const char EngineMissingMessage[] =
    "Can't load " ENGINE_DLL_NAME ", download latest version from " VELBROOK_DOWNLOAD_HOST "/Files/tes/";
static const char EngineIncompleteMessage[] =
    "ScriptDragon engine dll `" ENGINE_DLL_NAME "` has not all needed functions inside, exiting";

static_assert(sizeof EngineMissingMessage <= FatalMessageSize,
              "the download address makes the engine-missing message too long");
static_assert(sizeof EngineIncompleteMessage <= FatalMessageSize, "the engine-incomplete message is too long");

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
