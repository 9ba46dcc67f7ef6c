// The engine's warning box: owned by the main window, titled "TAV".
// Every layer may warn; only the shell knows the main window, so it installs
// the step that brings the window forward before the box shows.
#pragma once
#include <string_view>

// Brings the main window forward and shows `text` (UTF-8) with an OK button
// and the warning icon.
void ShowWarning(std::string_view text);
// Called by ShowWarning before the box shows; null (the default) raises
// nothing, as before the main window exists.
void SetWarningOwner(void (*raiseOwner)());
