// CConfigMode: the settings screen. Two pages of radio buttons, switches
// and sliders over the settings record; every control takes effect at
// once, except the face and the window opacity, which apply on leaving.
#pragma once
#include <memory>

#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/configitems.h"
#include "engine/screens/progmode.h"

namespace plat {
class FontFace;
}

class CConfigMode : public IProgMode {
public:
    CConfigMode();
    ~CConfigMode() override;

    int RunMode() override;
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    // Button sheet, the message window shown as the opacity sample, the
    // background of each of the two pages.
    static constexpr ScreenPicture kPictures[] = {
        {"cfm_cp.abm"}, {"msgwnd1.abm"}, {"cfm_bk%01d.bmp", PictureNumbers::Count, 2}};
    const char* DumpKind() const override { return "config"; }
    int DumpPage() const override { return m_nPage; }
    int DumpHover() const override { return m_nHover; }
    const SettingsRecord& Working() const { return m_Working; }
    const ButtonItem& Item(int item) const { return m_Items[item]; }

    // The value 0-100 a slider's knob offset stands for, and back.
    static int SliderValue(const ButtonItem& item, int offset);
    static int SliderOffset(const ButtonItem& item, int value);

protected:
    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    void Enter() override;
    void Update() override;
    void OnDecide() override;
    void OnCancel() override;

private:
    // Page drawing.
    bool LoadPage();
    void ReadStates();
    void DrawPage();
    void DrawControl(int item);
    void DrawSample();
    void DrawPreview();
    bool OnPage(int item) const;
    int HitTest(int x, int y) const;
    void Hover(int item);

    // Actions (configactions.cpp).
    void Select(int item);
    void Toggle(int item);
    void StepFont(int delta);
    void Drag(int item);
    void SetSlider(int item, int value);
    void Reset();
    void ApplyAll();
    // Tells the host about the channels of a sound switch's kind: that
    // they were switched, or that their level changed.
    enum class ChannelNews { Switched, LevelChanged };
    void SwitchChannels(int item, ChannelNews news);
    void ApplyOnLeaving();
    // The radio group an item belongs to: its first item and count.
    static bool RadioGroup(int item, int& first, int& count);

    SettingsRecord m_Working{};
    ButtonItem m_Items[kConfigItemCount];
    int m_nFontIndex = -1;
    int m_nPage = 0;
    int m_nHover = kNoItem;
    int m_nPrevHover = kNoItem;
    int m_nDragging = kNoItem;
    ScreenImage m_PageImage;  // the page's background, the clean copy
    ScreenImage m_Chip;
    ScreenImage m_WindowSample;
    CBuffer m_Backup;
    std::unique_ptr<plat::FontFace> m_pSampleFont;
};
