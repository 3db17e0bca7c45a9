/*
 * The names follow the order of ControlSetting, whose values index this array.
 */
#include "control/control_settings.h"

const char ControlSection[] = "main";
const char* const ControlSettingKeys[ControlSettingCount] = {"right", "left", "moveto", "sensitivity"};
