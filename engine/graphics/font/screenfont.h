// The font state of a VirtualScreen beyond SetScreenFont and
// SetScreenTextColor: the face behind m_hFont, its release, and the glyph
// renderer those calls keep in step with the screen's font.
#pragma once
#include <memory>

#include "engine/graphics/screen/virtualscreen.h"

class CAntiFont;
namespace plat {
class FontFace;
struct FontMetrics;
}  // namespace plat

// The renderer that SetScreenFont prepares for each new screen font (not
// owned; none by default, and then only the screen's own font is set).
void InstallAntiFont(CAntiFont* renderer);
CAntiFont* InstalledAntiFont();

// The face a screen's m_hFont holds; null before the first SetScreenFont.
plat::FontFace* ScreenFace(const VirtualScreen* screen);
// Frees the screen's font; call before ReleaseVirtualScreen.
void ReleaseScreenFont(VirtualScreen* screen);

// Opens the face a logical-font record names (CP932 face name) with a cell
// of `height` pixels and the record's weight.
std::unique_ptr<plat::FontFace> OpenLogFont(const LogFontRecord& record, int height);
TextMetricsRecord MetricsRecord(const plat::FontMetrics& metrics);
