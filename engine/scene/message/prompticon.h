// The prompt icons of a message window: the page prompt (after "\f") and
// the line prompt (after a text or "\p"). Each picture holds its animation
// cells stacked vertically, square cells of the picture's width; the icon
// shows them from the last to the first, 66 ms each, over and over.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/picture/imageslot.h"

class CPictureLoader;
struct MessageWindow;
struct SceneScreens;

struct PromptIcon {
    ImageSlot m_Image;
    int16_t m_nX = 0;  // inside the window
    int16_t m_nY = 0;
    int8_t m_cCells = 0;   // cells minus one
    int8_t m_cCell = 0;    // the cell last drawn
    int32_t m_nFollow = 0;  // page prompt: -1 follows the text, 0 stays at its place

    bool Loaded() const { return m_Image.m_pcPix != nullptr; }
};

constexpr uint32_t kPromptCellMs = 66;

// Loads the picture; cells = height / width. An empty name frees it. A
// picture that does not load keeps the previous one (with its message).
void LoadPromptIcon(CPictureLoader& loader, PromptIcon& icon, std::string_view name);
void FreePromptIcon(PromptIcon& icon);

// The icon's cell rectangle on the screen.
ScreenRect PromptRect(const MessageWindow& window, const PromptIcon& icon);

// Restores the icon's area from the scene screen (with the window's frame
// image under it again at `opacity`, 0-255, where they meet) and presents it.
void RestorePromptArea(const SceneScreens& screens, const MessageWindow& window, const PromptIcon& icon, int opacity);
// Restores the area and draws cell `cell` over it, then presents it.
void DrawPromptCell(const SceneScreens& screens, const MessageWindow& window, PromptIcon& icon, int cell, int opacity);

// The prompt being waited at: which icon of which window, and since when.
class CPromptAnimator {
public:
    // Shows the icon's last cell and starts its animation at `now`.
    void Start(const SceneScreens& screens, MessageWindow& window, PromptIcon& icon, int opacity, uint32_t now);
    // Draws the cell that is due (the scene tick calls it); nothing without
    // a running prompt or when the cell has not changed.
    void Animate(const SceneScreens& screens, int opacity, uint32_t now);
    // Takes the icon off the screen and ends the animation.
    void Clear(const SceneScreens& screens, int opacity);
    // Ends the animation without drawing (the window is being redrawn or
    // goes away).
    void Forget() { m_pIcon = nullptr; m_pWindow = nullptr; }
    bool Active() const { return m_pIcon != nullptr; }
    const PromptIcon* Icon() const { return m_pIcon; }

private:
    MessageWindow* m_pWindow = nullptr;
    PromptIcon* m_pIcon = nullptr;
    uint32_t m_nStart = 0;
};
