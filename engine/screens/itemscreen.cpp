/*
 * Moves the pointer rather than m_nHover, which follows when the screen next tests the pointer.
 */
#include "engine/screens/itemscreen.h"

void CItemScreen::MoveTo(int input) {
    WaitRelease(input);
    const int item = Neighbour(input);
    if (item != kNoItem && Reachable(item)) PointAt(Item(item));
    WaitRelease(input);
}
