// Drawing a message window into the display screen: its rectangle and the
// name-plate area restored from the base screen, the frame image at the
// configured window opacity, the name plate, the buttons in their cells,
// then the window's rectangle (or the whole screen) presented. The text is
// not part of it: the message text redraws itself over a drawn window.
#pragma once
#include <cstdint>

#include "engine/graphics/screen/drawrect.h"

class CNamePlate;
struct MessageWindow;
struct WindowButton;
struct SceneScreens;
struct TextAttributes;

struct WindowPaint {
    const SceneScreens* screens = nullptr;
    const CNamePlate* plate = nullptr;
    const TextAttributes* text = nullptr;
    bool smooth = false;       // the smooth-text setting
    int opacity = 255;         // window opacity, 0-255
    const char* name = "";     // the speaker's name (NameBuffer)
    int pointerX = -1;         // the pointer, for the buttons' hover cells
    int pointerY = -1;
    bool autoMode = false;     // the "automode" button shows pressed
};

ScreenRect WindowRect(const MessageWindow& window);

// Draws the window and returns the area drawn (window, plate, captions);
// presents it when `present`, the whole screen instead when `wholeScreen`.
ScreenRect DrawWindow(const WindowPaint& paint, MessageWindow& window, bool present, bool wholeScreen);
// Takes the window off the screen: its rectangle and plate area from the
// base screen.
void EraseWindow(const WindowPaint& paint, const MessageWindow& window, bool present);

// The cell a button shows: 2 while pressed, else 1 under the pointer, 2
// for the "automode" button while auto mode is on, else 0.
int ButtonCell(const WindowPaint& paint, const MessageWindow& window, const WindowButton& button);
// Redraws the buttons whose cell changed since they were last drawn.
void UpdateWindowButtons(const WindowPaint& paint, MessageWindow& window);
