// The engine's warning box: owned by the main window, titled "TAV".
#pragma once
#include <string_view>

// Brings the main window forward and shows `text` (UTF-8) with an OK button
// and the warning icon.
void ShowWarning(std::string_view text);
// Shows the last operating-system error code, when there is one.
void ShowLastError();
