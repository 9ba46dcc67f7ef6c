// The GTK dialog of a message box, built but not run: its buttons carry the
// game's own texts and answer codes as response ids.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "platform/msgbox.h"

namespace plat {

GtkWidget* BuildGtkMessageDialog(const std::string& title, const std::string& text, MsgButtons buttons,
                                 GtkMessageType type);

}  // namespace plat
