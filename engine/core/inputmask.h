// The virtual inputs: bit masks of what the reader holds, polled by the
// input manager and handed to the scene's key action.
#pragma once
#include <cstdint>

enum InputMask : uint32_t {
    kInputDecide = 1,
    kInputCancel = 2,
    kInputUp = 4,
    kInputDown = 8,
    kInputLeft = 16,
    kInputRight = 32,
    kInputShift = 64,
    kInputSkip = 128,
    kInputPageUp = 256,
    kInputPageDown = 512,
    kInputHome = 1024,
    kInputEnd = 2048,
    kInputWheel = 4096,
    kInputZ = 0x10000,
    kInputX = 0x20000,
    kInputC = 0x40000,
    kInputV = 0x80000,
};
