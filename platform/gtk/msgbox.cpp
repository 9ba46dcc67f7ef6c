// Message boxes of the desktop: GTK dialogs, so Japanese text renders
// through Pango and fontconfig; SDL's own box where GTK cannot start.
#include <SDL.h>
#include <gtk/gtk.h>

#include <string>

#include "platform/backend.h"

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
        GtkButtonsType bt = buttons == MsgButtons::Ok ? GTK_BUTTONS_OK
                            : buttons == MsgButtons::OkCancel ? GTK_BUTTONS_OK_CANCEL
                                                             : GTK_BUTTONS_YES_NO;
        GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, bt, "%s", text.c_str());
        gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
        gint r = gtk_dialog_run(GTK_DIALOG(dialog));
        gtk_widget_destroy(dialog);
        Drain();
        switch (r) {
        case GTK_RESPONSE_OK: return kMsgOk;
        case GTK_RESPONSE_YES: return kMsgYes;
        case GTK_RESPONSE_NO: return kMsgNo;
        default: return buttons == MsgButtons::YesNo ? kMsgNo : buttons == MsgButtons::Ok ? kMsgOk : kMsgCancel;
        }
    }

    static int ShowSdl(const std::string& title, const std::string& text, MsgButtons buttons, MsgIcon icon) {
        SDL_MessageBoxButtonData data[2];
        int n = 0;
        if (buttons == MsgButtons::Ok) {
            data[n++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kMsgOk, "OK"};
        } else if (buttons == MsgButtons::OkCancel) {
            data[n++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kMsgOk, "OK"};
            data[n++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kMsgCancel, "キャンセル"};
        } else {
            data[n++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kMsgYes, "はい"};
            data[n++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kMsgNo, "いいえ"};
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

IMessageBoxes& DesktopMessageBoxes() {
    static DesktopBoxes boxes;
    return boxes;
}

}  // namespace plat
