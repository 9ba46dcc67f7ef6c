// The speaker's name plate: the plate picture "namewnd1.abm" drawn at the
// message window's top-left corner with the name written on it, and the
// two cell pictures "msgcell1.bmp" and "namecell1.bmp" (the latter sizes
// the plate's area; the former is only kept).
#pragma once
#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/picture/screenimage.h"

class CPictureLoader;
struct MessageWindow;
struct SceneScreens;
struct TextAttributes;

// The plate area's width when there is no plate picture.
constexpr int kPlateDefaultWidth = 462;

class CNamePlate {
public:
    // What a game start loads, in this order: the plate, the message cell
    // (loaded and released, never drawn) and the name cell.
    static constexpr const char* kPictures[] = {"namewnd1.abm", "msgcell1.bmp", "namecell1.bmp"};
    // Loads the three pictures; each failure shows its message (title
    // "メッセージ") and leaves that picture out.
    void Load(CPictureLoader& pictures);
    void Release();

    bool HasPlate() const { return m_Plate.m_Buffer.m_pPixels != nullptr; }
    // The plate's area at the window's top-left corner.
    ScreenRect Area(const MessageWindow& window) const;

    // Restores the plate area from the base screen; with a name and a
    // window frame image, blends the plate picture there at `opacity`
    // (0-255) and writes the name on it. Returns the area shown (the plate
    // area, kPlateDefaultWidth wide without a plate picture) and presents
    // it when `present`.
    ScreenRect Draw(const SceneScreens& screens, const MessageWindow& window, const char* name,
              const TextAttributes& attributes, bool smooth, int opacity, bool present) const;

private:
    ScreenImage m_Plate;
    ScreenImage m_MessageCell;
    ScreenImage m_NameCell;
};
