// Which frame an animated sprite shows: shared by the tick that advances
// the animations and the drawing that shows them.
#pragma once
#include "engine/graphics/picture/imageslot.h"

// Frame strips (kinds 1, 3): the frame index at the current position of the
// current sequence; 0 when the sequence is missing or empty.
int StripFrame(const ImageSlot& slot);

// Part animations (kind 2): the frame index part group `g` shows. A group
// whose play flag is off shows 0 (the closed frame); a voice-following
// group with its flag on moves only while `speaking`.
int PartFrameIndex(const ImageSlot& slot, int g, bool speaking);
