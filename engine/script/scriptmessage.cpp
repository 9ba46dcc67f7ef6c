/*
 * Passes script engine texts to the platform's warning box and converts CP932 script text to
 * UTF-8.
 */
#include "engine/script/scriptmessage.h"

#include "platform/encoding.h"
#include "platform/msgbox.h"

void ScriptMessage(std::string_view titleUtf8, std::string_view textUtf8) {
    plat::ShowMessageBox(titleUtf8, textUtf8, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
}

std::string FromScript(std::string_view cp932) { return plat::Cp932ToUtf8(cp932); }
