#include "engine/bind.h"
#include "engine/engine.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

// Only process attach does anything: there is no unbinding, and threads are of no interest.
// The engine's contract puts the engine load, the registration and any error box under the loader lock.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        PluginModule = module;
        BindEngine(module);  // its result is the engine's business
    }
    return TRUE;
}
