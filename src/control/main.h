// The plugin's exported function: keys in, console commands out.
#pragma once

#include "platform/win32.h"

// Exported to the engine as "main"; it never returns.
extern "C" [[noreturn]] void __cdecl PluginMain();
