/*
 * Builds a modal GTK message dialog without stock buttons, adds the ones its button set lists, and
 * makes the first of them the default.
 */
#include "platform/gtk/msgdialog.h"

namespace plat {

GtkWidget* BuildGtkMessageDialog(const std::string& title, const std::string& text, MsgButtons buttons,
                                 GtkMessageType type) {
    // The "%s" format keeps a percent sign in the text literal.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    const std::vector<MsgButton> list = MessageBoxButtons(buttons);
    for (const MsgButton& b : list) gtk_dialog_add_button(GTK_DIALOG(dialog), b.label, b.answer);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), list.front().answer);
    return dialog;
}

}  // namespace plat
