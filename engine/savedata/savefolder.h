// Where the save files live: "save" in the game folder when it can be
// written there, else "tav28/<game folder name>/save" in the user's data
// folder, so a game installed read-only still keeps its saves.
#pragma once
#include <string>
#include <string_view>

// Creates the folder it chooses and clears it of the temporary files of
// saves that never finished; empty when neither can be made.
std::string ChooseSaveFolder(std::string_view gameFolder);

// Slot files by slot index: 0-98 file01-file99, 99 file00, 100 file101.
std::string SlotFileName(int slot);
std::string ThumbnailFileName(int slot);
constexpr int kSlotCount = 101;
constexpr int kQuickSlot = 100;
