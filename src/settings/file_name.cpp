/*
 * The bare name that the settings reader appends to the plugin's folder.
 */
#include "settings/file_name.h"

const char SettingsFileName[] = "velbrook.ini";
