// CEndMode: the ending list. Five endings, each seen once its persistent
// global "end01" ... "end05" holds the integer 1, over a paper sheet; the
// scene fades out under it and back in when the player leaves.
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/fademode.h"

class CEndMode : public CFadeMode {
public:
    static constexpr int kEndingCount = 5;
    static constexpr ScreenPicture kPictures[] = {{"endm_bk.bmp"}};

    CEndMode();
    ~CEndMode() override;

    int RunMode() override;
    const char* DumpKind() const override { return "ending"; }
    // Which endings the list shows as seen, one bit each (end01 = bit 0).
    int DumpPage() const override { return m_nSeen; }

    // Whether a global's value counts as a seen ending.
    static bool Seen(const NamedItem* flag);

protected:
    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    void Enter() override;
    void OnDecide() override;
    void OnCancel() override;

private:
    void DrawList();
    void Leave(int input);

    int m_nSeen = 0;
    ScreenImage m_Background;
    CBuffer m_List;    // the drawn list, what the fades show
    CBuffer m_Backup;  // the scene
    std::unique_ptr<plat::FontFace> m_pFont;
};
