/*
 * Expands the shared entry-point list into strings, so names and binding keep one order.
 */
#include "engine/names.h"

const char EngineDllName[] = ENGINE_DLL_NAME;

#define ENGINE_ENTRY_NAME(type, name) #name,
const char* const EngineEntryPointNames[EngineEntryPointCount] = {ENGINE_ENTRY_POINTS(ENGINE_ENTRY_NAME)};
#undef ENGINE_ENTRY_NAME
