#include "engine/engine.h"

const char EngineDllName[] = ENGINE_DLL_NAME;

HMODULE PluginModule = nullptr;
EngineEntryPoints EngineApi = {};
