// The message-box module: GTK dialogs, so Japanese text renders through
// Pango and fontconfig. Loaded by platform/sdl/desktopboxes.cpp the first
// time a box is shown, so GTK costs nothing until then.
#include <gtk/gtk.h>

#include <string>

#include "platform/gtk/msgdialog.h"

namespace {

bool g_tried = false;
bool g_gtk = false;

void Drain() {
    while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace

// The answer of the box; 0 when GTK cannot open the display (the caller
// then shows its own box).
extern "C" __attribute__((visibility("default"))) int TavGtkMessageBox(const char* title, const char* text,
                                                                       int buttons, int icon) {
    if (!g_tried) {
        g_tried = true;
        g_gtk = gtk_init_check(nullptr, nullptr);
    }
    if (!g_gtk) return 0;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    switch (static_cast<plat::MsgIcon>(icon)) {
    case plat::MsgIcon::Warning: type = GTK_MESSAGE_WARNING; break;
    case plat::MsgIcon::Question: type = GTK_MESSAGE_QUESTION; break;
    case plat::MsgIcon::Information: type = GTK_MESSAGE_INFO; break;
    case plat::MsgIcon::Error: type = GTK_MESSAGE_ERROR; break;
    case plat::MsgIcon::None: break;
    }
    const auto kind = static_cast<plat::MsgButtons>(buttons);
    GtkWidget* dialog = plat::BuildGtkMessageDialog(title, text, kind, type);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    const gint r = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    Drain();
    // The answers are the response ids; the close box gives the last
    // button's answer (Cancel, No, or the one OK).
    if (r > 0) return r;
    return plat::MessageBoxButtons(kind).back().answer;
}
