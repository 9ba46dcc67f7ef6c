// CSceneSprites: the sprite list of the scene (sprite 0 the background),
// the background colour, the colour filter and the lip-sync state; the
// sprite commands, the animation stepping of the scene tick and the
// drawing of one sprite that composition calls in layer order.
//
// Call order per scene tick: Step(now) once, then composition draws each
// sprite with DrawSprite (drawing never advances an animation, so a
// sprite drawn twice in one frame shows the same picture twice).
//
// Main thread only. The loader, the host and the game folder outlive it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/transform/stretch.h"
#include "engine/scene/sprite/colourfilter.h"
#include "engine/scene/sprite/lipsync.h"
#include "engine/scene/sprite/host.h"
#include "engine/scene/sprite/record.h"

class CPictureLoader;
class CScriptEngine;
class CSceneCommandTable;

// Request kinds of the sprites' picture loads.
constexpr int kRequestBackground = 0;
constexpr int kRequestSprite = 1;
// "spr" creates at most this many sprites.
constexpr int kMaxSprites = 4096;

class CSceneSprites {
public:
    CSceneSprites(CPictureLoader& loader, std::string_view gameFolder, ISpriteHost& host);
    ~CSceneSprites();
    CSceneSprites(const CSceneSprites&) = delete;
    CSceneSprites& operator=(const CSceneSprites&) = delete;

    // Handlers of spr, ch, bg, chon, choff, bgon, bgoff, cgon, cgoff,
    // anmnum, fill, mono and bmp.
    void RegisterCommands(CSceneCommandTable& table);
    // The scene reset: every sprite emptied (the list keeps its length and
    // each sprite its layer class, blend mode and anchor),
    // background colour 0, filter off, lip-sync stopped.
    void Reset();

    // --- The list.
    int Count() const { return int(m_Sprites.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    // `index` must satisfy Has.
    const SceneSprite& Sprite(int index) const { return m_Sprites[size_t(index)]; }
    SceneSprite& Sprite(int index) { return m_Sprites[size_t(index)]; }
    // Replaces the list by n empty sprites (n <= 0: nothing changes).
    void CreateList(int n);

    // Fill colour of an empty background (colour reference 0x00BBGGRR).
    uint32_t BackgroundColour() const { return m_nBackground; }
    // What the drawing of window-opacity sprites and of speaking parts
    // reads besides the sprite records.
    int WindowOpacity() const { return m_Host.WindowOpacity(); }
    bool Speaking() const { return m_bSpeaking; }
    // Counts the times pictures already shown were repainted in place (the
    // colour filter of "mono").
    uint32_t Repaints() const { return m_nRepaints; }
    void SetBackgroundColour(uint32_t colour) { m_nBackground = colour; }
    // Colour filter mode 0-8 (0 off). Setting it filters nothing by itself:
    // loading a slot restores it before its pictures are loaded again.
    int FilterMode() const { return m_Filter.Mode(); }
    void SetFilterMode(int mode) { m_Filter.SetMode(mode); }

    // --- Scene operations of the commands, also used by effects and loading.
    // "chon": show `name` in sprite `index` (Has) at x (a named position,
    // NON, or a value corrected by the anchor), y, with its cell fields.
    void ShowSprite(int index, std::string_view name, int x, int y, int cell, int cellsMinusOne);
    // "choff" of one sprite (index >= 0, Has) or of every normal sprite
    // 1..n-1 (index -1).
    void HideSprites(int index);
    // "bgon": show `name` in sprite 0 (which must exist) at (x, y).
    void ShowBackground(std::string_view name, int x, int y);
    // "bgoff".
    void HideBackground();
    // X after the named positions and the sprite's anchor, as "chon" and
    // the effects' target places compute it (not for NON).
    int AnchoredX(int index, int x) const;
    // Loads into sprite `index` with the expand flag and, for a normal
    // sprite, the colour filter. A missing picture keeps the old one.
    void LoadPicture(int index, std::string_view name, int requestKind);
    // "anmnum": switch the sequence, waiting for the running animation to
    // reach the first frame of the new one.
    void SwitchSequence(int index, int sequence);

    // --- Composition.
    // True when a shown sprite is animated (kinds 1-3): the idle redraw
    // composes again on every tick.
    bool AnyAnimatedShown() const;
    // The system-sprite rule: after the first sprite (from 1) of a layer
    // class other than 0, every normal sprite gets the warning naming it.
    void CheckLayerOrder() const;
    // One scene tick of every shown animation: frame strips one entry,
    // part groups by their play mode (blinking groups wait a random
    // 1-127 ticks at their closed frame; voice groups follow the lip-sync).
    void Step(uint32_t nowMs);
    // Draws sprite `index` (nothing when it shows nothing or does not
    // exist) into `target` with its top-left corner at (x, y), showing
    // `cell` of `cells` (still pictures) at `opacity` (clamped to 0-255;
    // layer class 2 in blend mode 0 takes the window opacity instead). The
    // background (index 0) clears the whole target to black first when it
    // leaves part of it uncovered, blends additively or is translucent, as
    // its kind asks.
    void DrawSprite(int index, const PixelView& target, int x, int y, int cell, int cells, int opacity) const;
    // At the sprite's own place and cell.
    void DrawSprite(int index, const PixelView& target, int opacity = 255) const;
    // The shown cell of a still 24- or 32-bit picture: its pixel store in
    // `pixels` and the cell's rows in `cell` (picture coordinates); `alpha`
    // tells a 32-bit picture. False for any other kind, or nothing shown.
    bool StillCell(int index, PixelView& pixels, PixelRect& cell, bool& alpha) const;

    // --- Lip-sync (the sound manager's side).
    CLipSync& LipSync() { return m_LipSync; }
    // True when a shown part animation has a voice-following group.
    bool ShowsLipSyncLayer() const;
    // Switches the voice-following groups of the shown part animations
    // whose picture name starts with `namePrefix` (ASCII case ignored) on
    // or off.
    void SetMouthAnimation(std::string_view namePrefix, bool on);

private:
    // Command handlers (commands.cpp).
    void CmdSpr(CScriptEngine& script);
    void CmdCh(CScriptEngine& script);
    void CmdBg(CScriptEngine& script);
    void CmdChon(CScriptEngine& script);
    void CmdChoff(CScriptEngine& script);
    void CmdBgon(CScriptEngine& script, bool cg);
    void CmdBgoff(CScriptEngine& script);
    void CmdFill(CScriptEngine& script);
    void CmdMono(CScriptEngine& script);
    void CmdAnmnum(CScriptEngine& script);
    void CmdBmp(CScriptEngine& script);
    // "ch"/"bg" selectors on one sprite; sizes have been checked.
    void Configure(int index, int selector, int a, int b);
    void Preallocate(int index, int width, int height);
    void MarkCgSeen(CScriptEngine& script, std::string_view name);

    void FreeAll();
    bool AnyStripShown() const;
    // The copy that keeps an animated frame before a hide.
    void KeepBeforeHide();

    CPictureLoader& m_Loader;
    std::string m_strGame;
    ISpriteHost& m_Host;
    std::vector<SceneSprite> m_Sprites;
    uint32_t m_nBackground = 0;
    CColourFilter m_Filter;
    CLipSync m_LipSync;
    uint32_t m_nRepaints = 0;
    bool m_bSpeaking = false;  // the lip-sync state of the last Step
};
