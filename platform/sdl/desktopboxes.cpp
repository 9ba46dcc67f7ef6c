// Message boxes of the desktop: the GTK module's dialogs, or SDL's own box
// where the module or GTK cannot start.
#include <SDL.h>

#include <string>

#include "platform/backend.h"
#include "platform/module.h"

namespace plat {
namespace {

using GtkBoxFn = int (*)(const char*, const char*, int, int);

// Holds the GTK function once it is found; every box goes through Show, which falls back to
// ShowSdl.
class DesktopBoxes final : public IMessageBoxes {
public:
    int Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) override {
        // A string_view need not end in a null character, which both C interfaces below count on.
        std::string t(title), m(text);
        if (!m_Tried) {
            // Set before the lookup, so a missing module is looked for once and not again at each
            // box.
            m_Tried = true;
            m_Gtk = reinterpret_cast<GtkBoxFn>(ModuleSymbol("libtav_gtkbox.so", "TavGtkMessageBox", nullptr));
        }
        if (m_Gtk) {
            // A result of 0 is not passed on as an answer: the box is then shown again by SDL.
            if (int r = m_Gtk(t.c_str(), m.c_str(), static_cast<int>(buttons), static_cast<int>(icon))) return r;
        }
        return ShowSdl(t, m, buttons, icon);
    }

private:
    static int ShowSdl(const std::string& title, const std::string& text, MsgButtons buttons, MsgIcon icon) {
        SDL_MessageBoxButtonData data[2];
        int n = 0;
        const std::vector<MsgButton> list = MessageBoxButtons(buttons);
        for (size_t i = 0; i < list.size() && n < 2; ++i) {
            Uint32 flags = 0;
            if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (i + 1 == list.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            // With two buttons Return chooses the first and Escape the second; a single button
            // gets both keys.
            data[n++] = {flags, list[i].answer, list[i].label};
        }
        Uint32 flags = icon == MsgIcon::Warning ? SDL_MESSAGEBOX_WARNING
                       : icon == MsgIcon::Error ? SDL_MESSAGEBOX_ERROR
                                                : SDL_MESSAGEBOX_INFORMATION;
        SDL_MessageBoxData box{flags, nullptr, title.c_str(), text.c_str(), n, data, nullptr};
        int pressed = data[n - 1].buttonid;
        // A box that SDL cannot show is answered with the first button, the one Return would
        // choose.
        if (SDL_ShowMessageBox(&box, &pressed) != 0) pressed = data[0].buttonid;
        return pressed;
    }

    bool m_Tried = false;
    GtkBoxFn m_Gtk = nullptr;
};

}  // namespace

IMessageBoxes& DesktopMessageBoxes() {
    static DesktopBoxes boxes;
    return boxes;
}

}  // namespace plat
