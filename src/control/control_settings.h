// The four settings the control loop reads: where they live and how a value becomes a key code or a step.
#pragma once

#include <cstdint>

extern const char ControlSection[];

// In the order main reads them.
enum ControlSetting { RightSetting, LeftSetting, MovetoSetting, SensitivitySetting, ControlSettingCount };
extern const char* const ControlSettingKeys[ControlSettingCount];

// Key codes and the step live in the low 8 bits of whatever the profile reader returns.
inline uint8_t NarrowSetting(uint32_t value)
{
    return static_cast<uint8_t>(value & 0xFFu);
}
