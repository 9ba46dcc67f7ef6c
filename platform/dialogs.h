// Dialog boxes of the installer and the uninstaller: each dialog resource is
// a table of controls at fixed pixel positions that a backend builds (GTK 3
// on a display; a scripted one without). Texts are UTF-8.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/msgbox.h"

namespace plat {

enum class ControlKind { Label, Button, DefaultButton, CheckBox, Radio, Edit, Progress, Picture, Group };

struct DialogControl {
    ControlKind kind;
    int id;  // -1 for controls nobody addresses
    int x, y, width, height;
    const char* text;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    const DialogControl* controls;
    size_t count;
};

class IDialogWindow {
public:
    virtual ~IDialogWindow() = default;
    virtual const DialogTemplate& Template() const = 0;
    virtual void SetText(int id, std::string_view utf8) = 0;
    virtual std::string Text(int id) const = 0;
    virtual void SetControlEnabled(int id, bool enabled) = 0;
    virtual void SetControlVisible(int id, bool visible) = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual bool Checked(int id) const = 0;
    virtual void SetProgress(int id, int percent) = 0;
    virtual void Show(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void ToForeground() = 0;
    virtual void TakeFocus() = 0;
    virtual void Move(int x, int y) = 0;
};

// What the user did: a control was used (buttons, check boxes, radio
// buttons) or the dialog was asked to close (title bar, Escape).
struct DialogEvent {
    enum Kind { Command, Close };
    IDialogWindow* window = nullptr;
    Kind kind = Command;
    int id = 0;
};

class IDialogBackend {
public:
    virtual ~IDialogBackend() = default;
    // Null when the dialog cannot be made.
    virtual std::unique_ptr<IDialogWindow> Create(const DialogTemplate& tmpl) = 0;
    // Gathers what the toolkit has and hands out one event; false when none.
    virtual bool NextEvent(DialogEvent& out) = 0;
    // The folder browser (folders of the file system only); false when the
    // user cancels. `folder` is UTF-8 both ways.
    virtual bool ChooseFolder(std::string_view title, std::string& folder) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // The message boxes that belong with these dialogs.
    virtual IMessageBoxes& Boxes() = 0;
    // A scripted run that cannot go on (its answers ran out, or one did not
    // fit); the reason is in `why`.
    virtual bool Stalled(std::string& why) const = 0;
};

// GTK 3 dialogs; null when GTK cannot open the display.
std::unique_ptr<IDialogBackend> CreateGtkDialogs();
// Without a display: every dialog and box is printed to standard error and
// the user's actions come from an answer file, one per line:
//   press ID | check ID 0|1 | text ID VALUE | close      (the front dialog)
//   wait ID TEXT     until control ID of a visible dialog shows TEXT
//   answer ok|cancel|yes|no                               (the next box)
//   folder PATH                                          (the next browser)
// Null with the reason in `error` when the file cannot be read or is bad.
std::unique_ptr<IDialogBackend> CreateScriptedDialogs(std::string_view answerFile, std::string& error);
// The same from text already in memory (tests, fuzzing).
std::unique_ptr<IDialogBackend> CreateScriptedDialogsFromText(std::string_view script, std::string& error);

}  // namespace plat
