// Message boxes of the desktop: GTK dialogs, so Japanese text renders
// through Pango and fontconfig; SDL's own box where GTK cannot start.
#include <SDL.h>
#include <gtk/gtk.h>

#include <string>

#include "platform/backend.h"
#include "platform/gtk/msgdialog.h"

namespace plat {
namespace {

class DesktopBoxes final : public IMessageBoxes {
public:
    int Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) override {
        std::string t(title), m(text);
        if (!m_Tried) {
            m_Tried = true;
            m_Gtk = gtk_init_check(nullptr, nullptr);
        }
        if (m_Gtk) return ShowGtk(t, m, buttons, icon);
        return ShowSdl(t, m, buttons, icon);
    }

private:
    static void Drain() {
        while (gtk_events_pending()) gtk_main_iteration();
    }

    int ShowGtk(const std::string& title, const std::string& text, MsgButtons buttons, MsgIcon icon) {
        GtkMessageType type = GTK_MESSAGE_OTHER;
        switch (icon) {
        case MsgIcon::Warning: type = GTK_MESSAGE_WARNING; break;
        case MsgIcon::Question: type = GTK_MESSAGE_QUESTION; break;
        case MsgIcon::Information: type = GTK_MESSAGE_INFO; break;
        case MsgIcon::Error: type = GTK_MESSAGE_ERROR; break;
        case MsgIcon::None: break;
        }
        GtkWidget* dialog = BuildGtkMessageDialog(title, text, buttons, type);
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
        const gint r = gtk_dialog_run(GTK_DIALOG(dialog));
        gtk_widget_destroy(dialog);
        Drain();
        // The answers are the response ids; the close box gives the last
        // button's answer (Cancel, No, or the one OK).
        if (r > 0) return r;
        return MessageBoxButtons(buttons).back().answer;
    }

    static int ShowSdl(const std::string& title, const std::string& text, MsgButtons buttons, MsgIcon icon) {
        SDL_MessageBoxButtonData data[2];
        int n = 0;
        const std::vector<MsgButton> list = MessageBoxButtons(buttons);
        for (size_t i = 0; i < list.size() && n < 2; ++i) {
            Uint32 flags = 0;
            if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (i + 1 == list.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            data[n++] = {flags, list[i].answer, list[i].label};
        }
        Uint32 flags = icon == MsgIcon::Warning ? SDL_MESSAGEBOX_WARNING
                       : icon == MsgIcon::Error ? SDL_MESSAGEBOX_ERROR
                                                : SDL_MESSAGEBOX_INFORMATION;
        SDL_MessageBoxData box{flags, nullptr, title.c_str(), text.c_str(), n, data, nullptr};
        int pressed = data[n - 1].buttonid;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) pressed = data[0].buttonid;
        return pressed;
    }

    bool m_Tried = false;
    bool m_Gtk = false;
};

}  // namespace

GtkWidget* BuildGtkMessageDialog(const std::string& title, const std::string& text, MsgButtons buttons,
                                 GtkMessageType type) {
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    const std::vector<MsgButton> list = MessageBoxButtons(buttons);
    for (const MsgButton& b : list) gtk_dialog_add_button(GTK_DIALOG(dialog), b.label, b.answer);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), list.front().answer);
    return dialog;
}

IMessageBoxes& DesktopMessageBoxes() {
    static DesktopBoxes boxes;
    return boxes;
}

}  // namespace plat
