// SDL's own message box, for the desktop's boxes where GTK cannot start.
#include <SDL.h>

#include <vector>

#include "platform/msgbox.h"

// The enums cross this C interface as plain ints and are cast back here; the result is the answer
// value of the button pressed.
extern "C" __attribute__((visibility("default"))) int TavSdlMessageBox(const char* title, const char* text,
                                                                       int buttons, int icon) {
    using namespace plat;
    SDL_MessageBoxButtonData data[2];
    int n = 0;
    const std::vector<MsgButton> list = MessageBoxButtons(static_cast<MsgButtons>(buttons));
    for (size_t i = 0; i < list.size() && n < 2; ++i) {
        Uint32 flags = 0;
        // With two buttons Return picks the first and Escape the second; a single button answers
        // to both keys.
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == list.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data[n++] = {flags, list[i].answer, list[i].label};
    }
    const MsgIcon kind = static_cast<MsgIcon>(icon);
    Uint32 flags = kind == MsgIcon::Warning ? SDL_MESSAGEBOX_WARNING
                   : kind == MsgIcon::Error ? SDL_MESSAGEBOX_ERROR
                                            : SDL_MESSAGEBOX_INFORMATION;
    SDL_MessageBoxData box{flags, nullptr, title, text, n, data, nullptr};
    int pressed = data[n - 1].buttonid;
    // If the box cannot be shown, the first button's answer is returned as if it had been pressed.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) pressed = data[0].buttonid;
    return pressed;
}
