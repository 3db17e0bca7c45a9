// Binding to the engine and registering with it, from the DLL entry point.
#pragma once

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

// Loads the engine, resolves all ten entries and registers the plugin; never returns on failure.
int BindEngine(HMODULE module);

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
