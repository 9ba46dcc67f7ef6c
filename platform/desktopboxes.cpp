// Message boxes of the desktop: the GTK module's dialogs, or SDL's own box
// (the SDL module) where the GTK module or GTK cannot start.
#include <string>

#include "platform/backend.h"
#include "platform/module.h"

namespace plat {
namespace {

using BoxFn = int (*)(const char*, const char*, int, int);

class DesktopBoxes final : public IMessageBoxes {
public:
    int Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) override {
        std::string t(title), m(text);
        if (!m_Tried) {
            m_Tried = true;
            m_Gtk = reinterpret_cast<BoxFn>(ModuleSymbol("libtav_gtkbox.so", "TavGtkMessageBox", nullptr));
            m_Sdl = reinterpret_cast<BoxFn>(ModuleSymbol("libtav_sdl.so", "TavSdlMessageBox", nullptr));
        }
        const int b = static_cast<int>(buttons), i = static_cast<int>(icon);
        if (m_Gtk) {
            if (int r = m_Gtk(t.c_str(), m.c_str(), b, i)) return r;
        }
        // With no box at all the first button answers, as when SDL's fails.
        return m_Sdl ? m_Sdl(t.c_str(), m.c_str(), b, i) : MessageBoxButtons(buttons).front().answer;
    }

private:
    bool m_Tried = false;
    BoxFn m_Gtk = nullptr;
    BoxFn m_Sdl = nullptr;
};

}  // namespace

IMessageBoxes& DesktopMessageBoxes() {
    static DesktopBoxes boxes;
    return boxes;
}

}  // namespace plat
