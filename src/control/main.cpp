#include "control/main.h"

#include "control/commands.h"
#include "control/control_settings.h"
#include "control/keys.h"
#include "engine/engine.h"
#include "settings/settings.h"

static uint8_t ReadControlSetting(ControlSetting setting)
{
    return NarrowSetting(ReadSettingInt(SettingsFileName, ControlSection, ControlSettingKeys[setting], 0));
}

// A held turn key re-arms the move command and yields, even when its sensitivity sends nothing.
static void TurnStep(uint8_t key, const char* command, float& movetoLatch)
{
    if (!IsKeyDown(key)) [[likely]]
        return;
    movetoLatch = 0.0f;
    if (command != nullptr)
        EngineApi.ExecuteConsoleCommand(command, 0);
    EngineApi.WaitMs(0);
}

extern "C" void __cdecl PluginMain()
{
    const uint8_t rightKey = ReadControlSetting(RightSetting);
    const uint8_t leftKey = ReadControlSetting(LeftSetting);
    const uint8_t movetoKey = ReadControlSetting(MovetoSetting);
    const uint8_t sensitivity = ReadControlSetting(SensitivitySetting);

    const char* const rightCommand = TurnCommand(sensitivity, TurnRight);
    const char* const leftCommand = TurnCommand(sensitivity, TurnLeft);

    // 0.0 armed, 1.0 spent. Keys are up in most passes, so that path is laid out straight.
    float movetoLatch = 0.0f;
    for (;;) {
        TurnStep(rightKey, rightCommand, movetoLatch);
        TurnStep(leftKey, leftCommand, movetoLatch);
        if (IsKeyDown(movetoKey) && movetoLatch == 0.0f) [[unlikely]] {
            movetoLatch = 1.0f;
            EngineApi.ExecuteConsoleCommand(MovetoCommand, 0);
            EngineApi.WaitMs(0);
        }
        EngineApi.WaitMs(0);
    }
}
