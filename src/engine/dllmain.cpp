#include "engine/bind.h"

// Only process attach does anything: there is no unbinding, and threads are of no interest.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        PluginModule = module;
        BindEngine(module);  // its result is the engine's business
    }
    return TRUE;
}
