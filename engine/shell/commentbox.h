// The save screen's comment box: two one-line text boxes made hidden at
// start-up (control 100 for the windowed and centred modes, 101 for the
// scaled full screen), placed over the panel and drawn into the display
// screen with the plain glyph renderer.
#pragma once
#include <map>
#include <memory>
#include <utility>

#include "engine/screens/slotstore.h"
#include "engine/shell/editbox.h"
#include "platform/fonts.h"

class CProcess;

// The edit line's text renderer: faces opened once per size and weight.
class CPlainEditText final : public IEditText {
public:
    ~CPlainEditText() override;
    int TextWidth(const EditFont& font, std::string_view cp932) override;
    void DrawText(const PixelView& target, const plat::Rect& clip, int x, int y, const EditFont& font,
                  std::string_view cp932, uint32_t colour) override;

private:
    plat::FontFace* Face(const EditFont& font);
    std::map<std::pair<int, int>, std::unique_ptr<plat::FontFace>> m_Faces;
};

class CCommentBox final : public ICommentBox {
public:
    static constexpr int kMaxBytes = 31;

    explicit CCommentBox(CProcess& process) : m_Process(process) {}
    // Makes both boxes; they must join the hook list before the core.
    bool Create(CWindow* window);

    void Open(int x, int y, int width, int height, std::string_view text) override;
    void Close() override;
    std::string Text() override;
    bool HasFocus() override;
    void SetFocus(bool focus) override;
    void Draw() override;

private:
    CChildEditWnd& Current();

    CProcess& m_Process;
    CChildEditWnd m_Boxes[2];
    CChildEditWnd* m_pOpen = nullptr;
    CPlainEditText m_Text;
};
