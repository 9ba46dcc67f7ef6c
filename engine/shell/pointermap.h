// Where the 1280 x 720 picture lands on the screen in each mode, and the
// mapping of pointer positions between the window and the picture.
#pragma once
#include "engine/core/display.h"

// The scaled presenter's picture for a screen of sw x sh: as wide as the
// screen unless that is too tall, then as tall; centred.
PictureRect ScaledPicture(int screenWidth, int screenHeight);

struct LogicalPoint {
    int x = 0;
    int y = 0;
};

// Window client position -> logical picture position, and back, for the
// display's current mode.
LogicalPoint ClientToLogical(const DisplayContext& display, int x, int y);
LogicalPoint LogicalToClient(const DisplayContext& display, int x, int y);
