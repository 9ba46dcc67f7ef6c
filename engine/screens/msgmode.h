// CMsgMode: the yes/no prompt the core and the other screens ask with. A
// panel fades in over whatever the window shows, answers 1 (yes) or 2
// (no), and fades out again.
#pragma once
#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/progmode.h"

// Prompt kinds and their pictures.
enum PromptKind { kPromptQuickLoad = 0, kPromptQuit = 1, kPromptTitle = 2, kPromptReset = 3 };

class CMsgMode : public IProgMode {
public:
    // The kind of the next opening, clamped to 0-3.
    void SetKind(int kind) { m_nKind = kind < 0 ? 0 : kind > 3 ? 3 : kind; }
    int Kind() const { return m_nKind; }
    // One panel per kind; without it the prompt asks in a message box.
    static constexpr ScreenPicture kPictures[] = {{"qload_yn.abm", PictureNumbers::None, 0, true},
                                                  {"end_yn.abm", PictureNumbers::None, 0, true},
                                                  {"title_yn.abm", PictureNumbers::None, 0, true},
                                                  {"cfini_yn.abm", PictureNumbers::None, 0, true}};
    static const char* FallbackText(int kind);

    const char* DumpKind() const override { return "prompt"; }
    int DumpPage() const override { return m_nKind; }
    int DumpHover() const override { return m_nHover; }

    enum Item { kPanel = 0, kYes = 1, kNo = 2 };

protected:
    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    void Enter() override;
    void Update() override;
    void OnDecide() override;
    void OnCancel() override;
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;

private:
    void DrawButton(int item, ItemLook look);
    // Fades back to the picture under the prompt and ends the loop.
    void Leave(bool letClipEnd);
    // Moves the pointer with the input released before and after.
    void MoveTo(int input, int item);

    int m_nKind = 0;
    int m_nHover = kNoItem;
    CBuffer m_SecondaryDIB;      // the picture under the prompt
    CBuffer m_SecondaryDIB2;     // that picture with the panel
    CBuffer m_SecondaryDIBTmp;   // with the panel and both buttons
    ScreenImage m_YesNo;
};
