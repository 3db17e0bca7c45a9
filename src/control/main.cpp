#include "control/control.h"

#include "engine/engine.h"
#include "settings/settings.h"

const char* const TurnCommandTable[5][2] = {
    {nullptr, nullptr},
    {"rotate z 100", "rotate z -100"},
    {"rotate z 200", "rotate z -200"},
    {"rotate z 300", "rotate z -300"},
    {"rotate z 400", "rotate z -400"},
};

const char MovetoCommand[] = "moveto player";

const char* TurnCommand(uint8_t sensitivity, int direction)
{
    if (sensitivity >= sizeof TurnCommandTable / sizeof TurnCommandTable[0])
        return nullptr;
    return TurnCommandTable[sensitivity][direction];
}

static uint8_t ReadSettingByte(const char* key)
{
    // Key codes and the step live in the low 8 bits of whatever the profile reader returns.
    return static_cast<uint8_t>(ReadSettingInt(SettingsFileName, "main", key, 0));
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
    const uint8_t rightKey = ReadSettingByte("right");
    const uint8_t leftKey = ReadSettingByte("left");
    const uint8_t movetoKey = ReadSettingByte("moveto");
    const uint8_t sensitivity = ReadSettingByte("sensitivity");

    const char* const rightCommand = TurnCommand(sensitivity, 0);
    const char* const leftCommand = TurnCommand(sensitivity, 1);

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
