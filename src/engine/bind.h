// Binding to the engine and registering with it, from the DLL entry point.
#pragma once

#include "platform/win32.h"

// Loads the engine, resolves all ten entries and registers the plugin; returns what registration
// returned, and never returns on failure.
int BindEngine(HMODULE module);
