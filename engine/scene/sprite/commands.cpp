// The sprite commands of the script: argument checks and messages, then the
// scene operations of CSceneSprites.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/graphics/picture/loader.h"
#include "engine/core/readbuffers.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/sprite/commands.h"
#include "engine/scene/sprite/scenesprites.h"
#include "engine/script/scriptengine.h"
#include "engine/core/savepicture.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kDebugTitle = "デバッグ";

// "ch" selectors.
constexpr int kSelSize = 1;
constexpr int kSelPos = 2;
constexpr int kSelLayer = 4;
constexpr int kSelBlend = 5;
constexpr int kSelAnchor = 6;

// Shows a message only. It doesn't stop the command, so each handler has to return by itself after
// a bad argument.
void Debug(const std::string& text) { plat::ShowMessageBox(kDebugTitle, text); }

// The index messages: the one "ch" has, and the same form for the commands
// whose scripts are trusted with their indexes, so a wrong one is reported
// instead of reaching past the list.
void BadIndex(const char* keyword) { Debug(std::string(keyword) + " コマンドのスプライト指定が間違っています。"); }
// Used when an argument that must be a picture name isn't text.
void BadArgument(const char* keyword) { Debug(std::string(keyword) + "コマンドに不正な引数が渡されました。"); }

// Looks at the cell's type tag. Handlers test it before calling Str on a name argument, while
// number arguments are read through IntValue without such a test.
bool IsText(const CArgumentCells& a, int i) { return a.type[i] == kTypeString; }

// A store the slot can hold and the engine can read into.
bool SizeFits(int width, int height) {
    // The extents are bounded first and the product is taken in 64 bits, so the byte count can't
    // wrap before it is compared. A picture of 1280 x 720 needs 1280 * 720 * 4 = 3,686,400 bytes.
    return width > 0 && height > 0 && width <= kMaxPictureExtent && height <= kMaxPictureExtent &&
           uint64_t(width) * uint64_t(height) * 4 <= kImageReadBufferSize;
}

}  // namespace

// The handlers capture this object by pointer, so it must live as long as the table may call them.
// bgon and cgon share one handler and differ only in the flag that also marks the picture as seen;
// bgoff and cgoff do exactly the same thing.
void CSceneSprites::RegisterCommands(CSceneCommandTable& table) {
    using namespace spritecmd;
    table.Set(kSpr, [this](CScriptEngine& s) { CmdSpr(s); });
    table.Set(kCh, [this](CScriptEngine& s) { CmdCh(s); });
    table.Set(kBg, [this](CScriptEngine& s) { CmdBg(s); });
    table.Set(kChon, [this](CScriptEngine& s) { CmdChon(s); });
    table.Set(kChoff, [this](CScriptEngine& s) { CmdChoff(s); });
    table.Set(kBgon, [this](CScriptEngine& s) { CmdBgon(s, false); });
    table.Set(kCgon, [this](CScriptEngine& s) { CmdBgon(s, true); });
    table.Set(kBgoff, [this](CScriptEngine& s) { CmdBgoff(s); });
    table.Set(kCgoff, [this](CScriptEngine& s) { CmdBgoff(s); });
    table.Set(kFill, [this](CScriptEngine& s) { CmdFill(s); });
    table.Set(kMono, [this](CScriptEngine& s) { CmdMono(s); });
    table.Set(kAnmnum, [this](CScriptEngine& s) { CmdAnmnum(s); });
    table.Set(kBmp, [this](CScriptEngine& s) { CmdBmp(s); });
}

// A count above kMaxSprites is reported but not refused: 5000 shows the message, and CreateList
// then makes 4096 sprites. Zero or a negative count leaves the present list as it is.
void CSceneSprites::CmdSpr(CScriptEngine& script) {
    const int n = script.Arguments().IntValue(0);
    if (n > kMaxSprites) Debug("spr コマンドのスプライト数が多すぎます。");
    CreateList(n);
}

void CSceneSprites::Preallocate(int index, int width, int height) {
    // The old picture goes; the new store waits, empty, for a 24-bit
    // picture of this size (a load of the same kind and size reuses it).
    ReserveImageSlot(Sprite(index).m_Slot, width, height, kPicture24);
}

// Applies one selector to one sprite. The index must satisfy Has and a size must have passed
// SizeFits, because neither is tested here. Layer, blend and anchor values outside their range are
// not reported but fall back to the default.
void CSceneSprites::Configure(int index, int selector, int a, int b) {
    SceneSprite& s = Sprite(index);
    switch (selector) {
    case kSelSize:
        Preallocate(index, a, b);
        break;
    case kSelPos:
        // Clamped before narrowing, so 40000 becomes 32767 and does not wrap round to -25536.
        s.m_sX = int16_t(std::clamp(a, -32768, 32767));
        s.m_sY = int16_t(std::clamp(b, -32768, 32767));
        break;
    case kSelLayer:
        // Classes 1 to 3 are taken as given, and anything else, such as 7, makes a normal sprite.
        // The class is read again at each load and draw, so pixels already loaded stay as they
        // are.
        s.m_cLayer = uint8_t(a >= kLayerSystem && a <= kLayerNoShow ? a : kLayerNormal);
        break;
    case kSelBlend:
        s.m_cBlend = uint8_t(a >= kBlendAdd && a <= kBlendWhite ? a : kBlendNormal);
        break;
    case kSelAnchor:
        // The stored m_sX is not recomputed. A new anchor counts from the next call of AnchoredX,
        // for example by the next chon.
        s.m_cAnchor = uint8_t(a == kAnchorCentre || a == kAnchorRight ? a : kAnchorLeft);
        break;
    default:
        break;  // other selectors are accepted and change nothing
    }
}

// Index -1 configures sprites 1 and up together. The background is left out of that, but index 0
// given directly is accepted and configures it.
void CSceneSprites::CmdCh(CScriptEngine& script) {
    const CArgumentCells& args = script.Arguments();
    const int index = args.IntValue(0);
    const int selector = args.IntValue(1);
    const int a = args.IntValue(2), b = args.IntValue(3);
    if (index != -1 && !Has(index)) {
        BadIndex("ch");
        return;
    }
    // Tested once before any sprite is touched, so with index -1 a wrong size changes no sprite
    // instead of part of the list.
    if (selector == kSelSize && !SizeFits(a, b)) {
        Debug("ch コマンドのサイズ指定が間違っています。");
        return;
    }
    if (index >= 0) {
        Configure(index, selector, a, b);
        return;
    }
    for (int i = 1; i < Count(); ++i) Configure(i, selector, a, b);
}

// Argument 0 is not read; selector and values sit in the same cells as for ch. Only size and
// position are carried out, and other selectors are ignored without a message.
void CSceneSprites::CmdBg(CScriptEngine& script) {
    const CArgumentCells& args = script.Arguments();
    const int selector = args.IntValue(1);
    const int a = args.IntValue(2), b = args.IntValue(3);
    // Sprite 0 is missing only while the list is empty, that is, before spr has created one.
    if (!Has(0)) {
        BadIndex("bg");
        return;
    }
    if (selector == kSelSize) {
        if (!SizeFits(a, b)) {
            Debug("bg コマンドのサイズ指定が間違っています。");
            return;
        }
        Preallocate(0, a, b);
    } else if (selector == kSelPos) {
        // Goes through Configure so that the background's position gets the same 16-bit clamp as
        // the other sprites.
        Configure(0, selector, a, b);
    }
}

// Both checks must come before ShowSprite, which indexes the list without a bounds test of its
// own.
void CSceneSprites::CmdChon(CScriptEngine& script) {
    const CArgumentCells& args = script.Arguments();
    if (!IsText(args, 1)) {
        BadArgument("chon");
        return;
    }
    const int index = args.IntValue(0);
    if (!Has(index)) {
        BadIndex("chon");
        return;
    }
    ShowSprite(index, args.Str(1), args.IntValue(2), args.IntValue(3), args.IntValue(4), args.IntValue(5));
}

// Index -1 hides the normal sprites from 1 up. An index of 0 is valid too and hides the
// background.
void CSceneSprites::CmdChoff(CScriptEngine& script) {
    const int index = script.Arguments().IntValue(0);
    if (index != -1 && !Has(index)) {
        BadIndex("choff");
        return;
    }
    HideSprites(index);
}

void CSceneSprites::CmdBgon(CScriptEngine& script, bool cg) {
    const CArgumentCells& args = script.Arguments();
    const char* keyword = cg ? "cgon" : "bgon";
    if (!IsText(args, 0)) {
        BadArgument(keyword);
        return;
    }
    if (!Has(0)) {
        BadIndex(keyword);
        return;
    }
    ShowBackground(args.Str(0), args.IntValue(1), args.IntValue(2));
    if (cg) MarkCgSeen(script, args.Str(0));
}

// Looks the name up first, so an item that exists is set to 1 and not added a second time. The
// global list is saved on each call, even if the value was 1 already.
void CSceneSprites::MarkCgSeen(CScriptEngine& script, std::string_view name) {
    NamedList& globals = script.Globals();
    if (NamedItem* item = globals.FindItem(name)) NamedList::SetInt(item, 1);
    else globals.AddInt(name, 1);
    m_Host.SaveGlobals(globals);
}

void CSceneSprites::CmdBgoff(CScriptEngine&) { HideBackground(); }

// The values 255, 128, 0 give 255 * 65536 + 128 * 256 + 0 = 0xFF8000. The colour lasts until
// ShowBackground sets it back to 0.
void CSceneSprites::CmdFill(CScriptEngine& script) {
    const CArgumentCells& args = script.Arguments();
    // Colour-reference order: the first value is blue, the last red.
    m_nBackground = uint32_t(args.IntValue(0)) * 65536u + uint32_t(args.IntValue(1)) * 256u +
                    uint32_t(args.IntValue(2));
    // The fill colour belongs to an empty background, so the picture is hidden by clearing its
    // name. Its pixel store stays with the slot for a later load.
    if (Has(0)) Sprite(0).m_Slot.m_szName[0] = '\0';
}

// The argument is one less than the filter mode: -1 switches the filter off, 0 is grey and 1 is
// sepia. The addition is done in 64 bits because the largest int plus one would overflow.
void CSceneSprites::CmdMono(CScriptEngine& script) {
    const int64_t mode = int64_t(script.Arguments().IntValue(0)) + 1;
    m_Filter.SetMode(int(std::clamp<int64_t>(mode, INT32_MIN, INT32_MAX)));
    // Raised by each mono, even when the filter goes off or no shown sprite is affected.
    ++m_nRepaints;
    // Works on the pixels as they stand, so effects add up: mono 0 followed by mono 1 applies
    // sepia to a picture that is already grey. Layer classes other than normal are skipped, as
    // they are in LoadPicture.
    for (SceneSprite& s : m_Sprites)
        if (s.Shown() && s.m_cLayer == kLayerNormal) m_Filter.Apply(s.m_Slot);
}

// Only the sprite index is checked here; the sequence number is handed on as given.
void CSceneSprites::CmdAnmnum(CScriptEngine& script) {
    const CArgumentCells& args = script.Arguments();
    const int index = args.IntValue(0);
    if (!Has(index)) {
        BadIndex("anmnum");
        return;
    }
    SwitchSequence(index, args.IntValue(1));
}

// A wrong argument type gets a message, but a picture that can't be read ends the command
// silently.
void CSceneSprites::CmdBmp(CScriptEngine& script) {
    const CArgumentCells& args = script.Arguments();
    if (!IsText(args, 0)) {
        BadArgument("bmp");
        return;
    }
    LocatedPicture found;
    if (!m_Loader.ReadExportPicture(args.Str(0), found)) return;
    WriteSavePicture(m_strGame, found.fileName, found.data, found.size);
}
