// The desktop's message boxes carry the game's own button texts whatever
// the desktop's language. Needs a display (the ctest entry gives it Xvfb).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gtk/msgdialog.h"

namespace {

// The labels are copied into strings, so they outlive the dialog. g_list_free releases just the
// list; the widgets still belong to their container.
std::vector<std::string> ButtonLabels(GtkWidget* dialog) {
    std::vector<std::string> labels;
    GtkWidget* area = gtk_dialog_get_action_area(GTK_DIALOG(dialog));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* c = children; c; c = c->next)
        if (GTK_IS_BUTTON(c->data)) labels.emplace_back(gtk_button_get_label(GTK_BUTTON(c->data)));
    g_list_free(children);
    return labels;
}

TEST(DesktopMessageBox, ButtonsShowTheGameTextsWhateverTheLanguage) {
    // The variables have to be set before setlocale, which reads them, and before GTK starts. With
    // English asked for, the Japanese labels expected below cannot come from a translation of
    // GTK's own buttons.
    setenv("LANGUAGE", "en", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display for GTK";
    struct Case {
        plat::MsgButtons buttons;
        std::vector<std::string> labels;
        int defaultAnswer;
    } cases[] = {
        {plat::MsgButtons::Ok, {"OK"}, plat::kMsgOk},
        {plat::MsgButtons::OkCancel, {"OK", "キャンセル"}, plat::kMsgOk},
        {plat::MsgButtons::YesNo, {"はい", "いいえ"}, plat::kMsgYes},
    };
    for (const Case& c : cases) {
        GtkWidget* dialog = plat::BuildGtkMessageDialog("確認", "終了してもよろしいですか？", c.buttons,
                                                        GTK_MESSAGE_QUESTION);
        std::vector<std::string> labels = ButtonLabels(dialog);
        // Both sides are sorted, so the place of a button in the row is not tested.
        std::sort(labels.begin(), labels.end());
        std::vector<std::string> want = c.labels;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(labels, want);
        // A label alone is not enough: each button must also be found under its answer code, the
        // response GTK reports when it is pressed.
        for (const plat::MsgButton& b : plat::MessageBoxButtons(c.buttons))
            EXPECT_NE(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), b.answer), nullptr) << b.label;
        gtk_widget_destroy(dialog);
    }
}

}  // namespace
