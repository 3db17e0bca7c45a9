#include "engine/bind.h"

#include "engine/engine.h"
#include "engine/fatal.h"
#include "velbrook_config.h"

#define ENGINE_MISSING_FORMAT "Can't load %s, download latest version from " VELBROOK_DOWNLOAD_HOST "/Files/tes/"
#define ENGINE_INCOMPLETE_FORMAT "ScriptDragon engine dll `%s` has not all needed functions inside, exiting"

// Each format's "%s" becomes the engine's name; the text and its terminator must fit the buffer.
static_assert(sizeof ENGINE_MISSING_FORMAT - sizeof "%s" + sizeof ENGINE_DLL_NAME <= FatalMessageSize,
              "the download address makes the engine-missing message too long");
static_assert(sizeof ENGINE_INCOMPLETE_FORMAT - sizeof "%s" + sizeof ENGINE_DLL_NAME <= FatalMessageSize,
              "the engine-incomplete message is too long");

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
#define RESOLVE_ENTRY(type, name) Resolve(engine, #name, EngineApi.name);
    ENGINE_ENTRY_POINTS(RESOLVE_ENTRY)
#undef RESOLVE_ENTRY

    // The entries we never call are required as strictly as the ones we do.
#define ENTRY_PRESENT(type, name) &&EngineApi.name != nullptr
    if (!(true ENGINE_ENTRY_POINTS(ENTRY_PRESENT)))
        ReportFatalError(ENGINE_INCOMPLETE_FORMAT, EngineDllName);
#undef ENTRY_PRESENT

    return EngineApi.RegisterPlugin(module);
}
