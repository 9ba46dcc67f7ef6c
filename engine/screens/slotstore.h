// What the save and load screen needs of the save data and of the
// comment box; the core implements both over its save-data object and its
// text box, which lie above the screens.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>


#include "engine/savedata/savefolder.h"
#include "engine/savedata/thumbnail.h"

constexpr int kListedSlots = 100;  // 0-99 on ten pages; the quick slot apart

struct SlotInfo {
    std::string memo;     // CP932
    std::string comment;  // CP932, at most 31 bytes
    int64_t writeTime = 0;  // seconds since the epoch
};

class ISlotStore {
public:
    virtual ~ISlotStore() = default;
    // False for a slot without a file.
    virtual bool Summary(int slot, SlotInfo& out) = 0;
    // The slot's 640 x 360 thumbnail; false when there is none.
    virtual bool ReadThumbnail(int slot, uint32_t* pixels) = 0;
    // 1 on success; 0 after the save data's own message.
    virtual int Save(int slot, const uint32_t* thumbnail, std::string_view comment) = 0;
    // As Save; a successful load also allows saving and loading again.
    virtual int Load(int slot) = 0;
    // The memo of the running scene (what a new slot is named after).
    virtual std::string CurrentMemo() = 0;
};

class ICommentBox {
public:
    virtual ~ICommentBox() = default;
    // Puts the box over a rectangle of the 1280 x 720 picture (the core
    // places it where the picture lies in the window) and shows it with
    // `text` selected. The box keeps at most 31 bytes.
    virtual void Open(int x, int y, int width, int height, std::string_view text) = 0;
    virtual void Close() = 0;
    virtual std::string Text() = 0;
    virtual bool HasFocus() = 0;
    virtual void SetFocus(bool focus) = 0;
    // Draws the box into the display screen when it changed.
    virtual void Draw() = 0;
};
