/*
 * Both stay null until process attach fills them, before the plugin registers.
 */
#include "engine/engine.h"

HMODULE PluginModule = nullptr;
EngineEntryPoints EngineApi = {};
