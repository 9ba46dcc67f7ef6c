// The installer's dialogs over GTK 3: each control of a dialog table is
// placed at its position in a GtkFixed, so the layouts stay those of the
// tables; Pango draws the Japanese texts.
#include <gtk/gtk.h>

#include <deque>
#include <map>

#include "platform/backend.h"
#include "platform/dialogs.h"

namespace plat {
namespace {

class GtkDialogs;

// Mnemonics are written "&X" in the tables; GTK wants "_X".
std::string Mnemonic(const char* text) {
    // "&Next" becomes "_Next", "A && B" becomes "A & B", and a literal underscore is doubled so
    // that GTK does not take it for a mnemonic. Null text gives an empty string.
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        if (*p == '_') out += "__";
        else if (*p == '&' && p[1] == '&') out += *++p;
        else if (*p == '&') out += '_';
        else out += *p;
    }
    return out;
}

// One top-level window built from a template. Its signal handlers run no dialog logic; they post
// events to the owner's queue, which the program reads through NextEvent. The owner and the
// template are held by reference and must outlive the window.
class GtkDialogWindow final : public IDialogWindow {
public:
    GtkDialogWindow(GtkDialogs& owner, const DialogTemplate& tmpl);
    // Destroying the window destroys the controls inside it, so the pointers in m_Controls need no
    // release of their own.
    ~GtkDialogWindow() override { gtk_widget_destroy(m_Window); }

    const DialogTemplate& Template() const override { return m_Tmpl; }
    void SetText(int id, std::string_view utf8) override;
    std::string Text(int id) const override;
    void SetControlEnabled(int id, bool enabled) override {
        if (GtkWidget* w = Find(id)) gtk_widget_set_sensitive(w, enabled);
    }
    void SetControlVisible(int id, bool visible) override {
        if (GtkWidget* w = Find(id)) gtk_widget_set_visible(w, visible);
    }
    void SetChecked(int id, bool checked) override {
        GtkWidget* w = Find(id);
        if (!w || !GTK_IS_TOGGLE_BUTTON(w)) return;
        // GTK emits "toggled" during the call below, and for a radio button also for the one being
        // switched off. OnClicked drops both while this flag is set.
        m_Quiet = true;  // a change made by the program is no user action
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), checked);
        m_Quiet = false;
    }
    bool Checked(int id) const override {
        GtkWidget* w = Find(id);
        return w && GTK_IS_TOGGLE_BUTTON(w) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w));
    }
    void SetProgress(int id, int percent) override {
        // GTK takes a fraction from 0 to 1, so 45 percent becomes 0.45.
        if (GtkWidget* w = Find(id)) gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(w), percent / 100.0);
    }
    void Show(bool visible) override {
        if (visible) gtk_widget_show(m_Window);
        else gtk_widget_hide(m_Window);
    }
    bool Visible() const override { return gtk_widget_get_visible(m_Window); }
    // Only the container is greyed out, not the window. OnDelete and OnKey read the container's
    // state to ignore closing while the dialog is disabled.
    void SetEnabled(bool enabled) override { gtk_widget_set_sensitive(m_Fixed, enabled); }
    void ToForeground() override { gtk_window_present(GTK_WINDOW(m_Window)); }
    void TakeFocus() override { gtk_widget_grab_focus(m_Window); }
    void Move(int x, int y) override { gtk_window_move(GTK_WINDOW(m_Window), x, y); }

private:
    // Null for an id the template does not have; the callers then do nothing or return an empty
    // value.
    GtkWidget* Find(int id) const {
        auto it = m_Controls.find(id);
        return it == m_Controls.end() ? nullptr : it->second;
    }
    GtkWidget* Build(const DialogControl& c, GSList*& radios);
    static void OnClicked(GtkWidget* w, gpointer self);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean OnKey(GtkWidget*, GdkEventKey* ev, gpointer self);

    GtkDialogs& m_Owner;
    const DialogTemplate& m_Tmpl;
    GtkWidget* m_Window;
    GtkWidget* m_Fixed;
    // Holds controls with an id of 0 or more. The pointers are borrowed from the GTK window.
    std::map<int, GtkWidget*> m_Controls;
    bool m_Quiet = false;
};

// Owns the event queue shared by the windows it creates. Signal handlers append at the back and
// NextEvent takes from the front, so events arrive in the order the user caused them.
class GtkDialogs final : public IDialogBackend {
public:
    std::unique_ptr<IDialogWindow> Create(const DialogTemplate& tmpl) override {
        return std::make_unique<GtkDialogWindow>(*this, tmpl);
    }
    bool NextEvent(DialogEvent& out) override {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        // GTK's pending work has been handled by now, so handlers have had their chance to post.
        // Nothing here blocks: an empty queue returns false at once, and otherwise one event is
        // handed out per call.
        if (m_Events.empty()) return false;
        out = m_Events.front();
        m_Events.pop_front();
        return true;
    }
    // Runs the chooser in a nested main loop and returns when the user has answered. `folder`
    // gives the starting place and is overwritten only when a folder was chosen.
    bool ChooseFolder(std::string_view title, std::string& folder) override {
        std::string t(title);
        GtkWidget* chooser = gtk_file_chooser_dialog_new(t.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                                         "キャンセル", GTK_RESPONSE_CANCEL, "選択", GTK_RESPONSE_ACCEPT,
                                                         nullptr);
        // Restricts the choice to local folders, as the result is used as a file name. A choice
        // without a file name still counts as a cancel below.
        gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
        if (!folder.empty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder.c_str());
        bool ok = gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT;
        if (ok) {
            gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
            ok = name != nullptr;
            if (name) folder = name;
            // The name was allocated by GTK and has been copied; g_free accepts null.
            g_free(name);
        }
        // The loop after this handles the events left over from closing the chooser before the
        // caller goes on.
        gtk_widget_destroy(chooser);
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        return ok;
    }
    int ScreenWidth() const override { return Workarea().width; }
    int ScreenHeight() const override { return Workarea().height; }
    IMessageBoxes& Boxes() override { return DesktopMessageBoxes(); }
    bool Stalled(std::string&) const override { return false; }

    void Post(const DialogEvent& ev) { m_Events.push_back(ev); }

private:
    static GdkRectangle Workarea() {
        // These values remain when there is no display or monitor to ask. The primary monitor is
        // preferred; some desktops name none, and then the first one is used.
        GdkRectangle r{0, 0, 1024, 768};
        GdkDisplay* d = gdk_display_get_default();
        if (GdkMonitor* m = d ? gdk_display_get_primary_monitor(d) : nullptr) gdk_monitor_get_workarea(m, &r);
        else if (d && gdk_display_get_n_monitors(d) > 0) gdk_monitor_get_workarea(gdk_display_get_monitor(d, 0), &r);
        return r;
    }
    std::deque<DialogEvent> m_Events;
};

GtkDialogWindow::GtkDialogWindow(GtkDialogs& owner, const DialogTemplate& tmpl) : m_Owner(owner), m_Tmpl(tmpl) {
    m_Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(m_Window), tmpl.caption);
    gtk_window_set_resizable(GTK_WINDOW(m_Window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(m_Window), tmpl.width, tmpl.height);
    m_Fixed = gtk_fixed_new();
    // A window that cannot be resized takes its size from what its content requests, so the
    // container asks for the template's size.
    gtk_widget_set_size_request(m_Fixed, tmpl.width, tmpl.height);
    gtk_container_add(GTK_CONTAINER(m_Window), m_Fixed);
    // Passed through all Build calls, so the radio buttons of one template form a single group.
    GSList* radios = nullptr;
    GtkWidget* defaultButton = nullptr;
    for (size_t i = 0; i < tmpl.count; ++i) {
        const DialogControl& c = tmpl.controls[i];
        GtkWidget* w = Build(c, radios);
        gtk_widget_set_size_request(w, c.width, c.height);
        gtk_fixed_put(GTK_FIXED(m_Fixed), w, c.x, c.y);
        // Controls with a negative id are placed but cannot be reached through Find. If an id
        // repeats, the later control replaces the earlier one here.
        if (c.id >= 0) m_Controls[c.id] = w;
        if (c.kind == ControlKind::DefaultButton) defaultButton = w;
    }
    // Shows the container and its controls but not the window, which stays hidden until Show.
    gtk_widget_show_all(m_Fixed);
    if (defaultButton) {
        // GTK requires this flag on a widget before it can become the window's default.
        gtk_widget_set_can_default(defaultButton, TRUE);
        gtk_window_set_default(GTK_WINDOW(m_Window), defaultButton);
    }
    g_signal_connect(m_Window, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(m_Window, "key-press-event", G_CALLBACK(OnKey), this);
}

// Creates the widget for one control and connects its signal; the constructor sizes and places it.
// `radios` is the group so far, null before the first radio button.
GtkWidget* GtkDialogWindow::Build(const DialogControl& c, GSList*& radios) {
    GtkWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Label:
        w = gtk_label_new(c.text);
        gtk_label_set_xalign(GTK_LABEL(w), 0.0f);
        gtk_label_set_line_wrap(GTK_LABEL(w), TRUE);
        break;
    case ControlKind::Group:
        // An empty caption is passed as null, which gives a frame without a label.
        w = gtk_frame_new(c.text && *c.text ? c.text : nullptr);
        break;
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        w = gtk_button_new_with_mnemonic(Mnemonic(c.text).c_str());
        g_signal_connect(w, "clicked", G_CALLBACK(OnClicked), this);
        break;
    case ControlKind::CheckBox:
        w = gtk_check_button_new_with_mnemonic(Mnemonic(c.text).c_str());
        g_signal_connect(w, "toggled", G_CALLBACK(OnClicked), this);
        break;
    case ControlKind::Radio:
        w = gtk_radio_button_new_with_mnemonic(radios, Mnemonic(c.text).c_str());
        // The list's head changes with each button that joins, so it is read again for the next
        // one.
        radios = gtk_radio_button_get_group(GTK_RADIO_BUTTON(w));
        g_signal_connect(w, "toggled", G_CALLBACK(OnClicked), this);
        break;
    case ControlKind::Edit:
        w = gtk_entry_new();
        gtk_entry_set_max_length(GTK_ENTRY(w), 260);
        if (c.text) gtk_entry_set_text(GTK_ENTRY(w), c.text);
        break;
    case ControlKind::Progress:
        w = gtk_progress_bar_new();
        gtk_widget_set_valign(w, GTK_ALIGN_CENTER);
        break;
    case ControlKind::Picture:
        // The copy picture and the launcher icon are the desktop's install icon.
        w = gtk_image_new_from_icon_name("system-software-install",
                                         GTK_ICON_SIZE_DIALOG);
        break;
    }
    // Lets the one OnClicked handler tell which control fired.
    g_object_set_data(G_OBJECT(w), "tav-id", GINT_TO_POINTER(c.id));
    return w;
}

void GtkDialogWindow::SetText(int id, std::string_view utf8) {
    GtkWidget* w = Find(id);
    if (!w) return;
    // A string_view need not end in a zero byte, which the GTK calls require.
    std::string t(utf8);
    // Check boxes and radio buttons derive from GtkButton, so the button branch covers them too.
    // Frames and pictures match no branch and stay as they are.
    if (GTK_IS_ENTRY(w)) gtk_entry_set_text(GTK_ENTRY(w), t.c_str());
    else if (GTK_IS_LABEL(w)) gtk_label_set_text(GTK_LABEL(w), t.c_str());
    else if (GTK_IS_BUTTON(w)) gtk_button_set_label(GTK_BUTTON(w), Mnemonic(t.c_str()).c_str());
    else if (GTK_IS_PROGRESS_BAR(w)) gtk_progress_bar_set_text(GTK_PROGRESS_BAR(w), t.c_str());
}

std::string GtkDialogWindow::Text(int id) const {
    GtkWidget* w = Find(id);
    if (!w) return {};
    const char* t = nullptr;
    if (GTK_IS_ENTRY(w)) t = gtk_entry_get_text(GTK_ENTRY(w));
    else if (GTK_IS_LABEL(w)) t = gtk_label_get_text(GTK_LABEL(w));
    else if (GTK_IS_BUTTON(w)) t = gtk_button_get_label(GTK_BUTTON(w));
    // The text belongs to the widget and is copied on return. Kinds without text give an empty
    // string.
    return t ? t : "";
}

void GtkDialogWindow::OnClicked(GtkWidget* w, gpointer self) {
    auto* me = static_cast<GtkDialogWindow*>(self);
    if (me->m_Quiet) return;
    // A radio group reports the button left as well as the one chosen.
    if (GTK_IS_RADIO_BUTTON(w) && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w))) return;
    int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(w), "tav-id"));
    me->m_Owner.Post(DialogEvent{me, DialogEvent::Command, id});
}

gboolean GtkDialogWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    auto* me = static_cast<GtkDialogWindow*>(self);
    // While the dialog is disabled the request is swallowed. Returning TRUE also keeps GTK from
    // destroying the window, which m_Window still points to.
    if (gtk_widget_get_sensitive(me->m_Fixed)) me->m_Owner.Post(DialogEvent{me, DialogEvent::Close, 0});
    return TRUE;  // the dialog's own code decides whether it closes
}

gboolean GtkDialogWindow::OnKey(GtkWidget*, GdkEventKey* ev, gpointer self) {
    auto* me = static_cast<GtkDialogWindow*>(self);
    // FALSE passes the key on to GTK, so typing and moving the focus still work. Escape posts the
    // same event as the window's close button.
    if (ev->keyval != GDK_KEY_Escape || !gtk_widget_get_sensitive(me->m_Fixed)) return FALSE;
    me->m_Owner.Post(DialogEvent{me, DialogEvent::Close, 0});
    return TRUE;
}

}  // namespace

std::unique_ptr<IDialogBackend> CreateGtkDialogs() {
    // Unlike gtk_init, this returns false instead of ending the program when no display can be
    // opened; the caller then gets null.
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    return std::make_unique<GtkDialogs>();
}

}  // namespace plat
