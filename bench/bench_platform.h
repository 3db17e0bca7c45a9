#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr uint8_t BenchRightKey = 0x44;
constexpr uint8_t BenchLeftKey = 0x41;
constexpr uint8_t BenchMoveKey = 0x4D;

// The state byte of each key, as the no-op platform reports it.
extern uint8_t benchKeyState[256];
