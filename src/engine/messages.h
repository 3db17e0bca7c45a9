// The texts of the plugin's two fatal messages, whole when building: the engine's name and the download
// host are known then, so nothing is formatted at run time. The settings checker quotes them.
#pragma once

#include "engine/fatal.h"
#include "engine/names.h"
#include "velbrook_config.h"

inline constexpr char EngineMissingMessage[] =
    "Can't load " ENGINE_DLL_NAME ", download latest version from " VELBROOK_DOWNLOAD_HOST "/Files/tes/";
inline constexpr char EngineIncompleteMessage[] =
    "ScriptDragon engine dll `" ENGINE_DLL_NAME "` has not all needed functions inside, exiting";

static_assert(sizeof EngineMissingMessage <= FatalMessageSize,
              "the download address makes the engine-missing message too long");
static_assert(sizeof EngineIncompleteMessage <= FatalMessageSize, "the engine-incomplete message is too long");
