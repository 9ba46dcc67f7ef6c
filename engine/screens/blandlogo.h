// CBlandLogo: the brand logo shown once before the title. The first logo
// fades in with a greeting from one of the seven speakers, then the second
// logo; cancel skips what is left, decide or Ctrl ends the second.
#pragma once
#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/fademode.h"

class CBlandLogo : public CFadeMode {
public:
    // The brand logo and the second logo; a game without them goes
    // straight to its title.
    static constexpr ScreenPicture kPictures[] = {{"ld_logo.bmp", PictureNumbers::None, 0, true},
                                                  {"ld_logo2.bmp", PictureNumbers::None, 0, true}};
    const char* DumpKind() const override { return "logo"; }
    // 1 while the first logo shows, 2 for the second.
    int DumpPage() const override { return m_nLogo; }
    // It ends by itself.
    bool AtRest() const override { return false; }
    int RunMode() override;

    // The greeting clip for a seed: speaker (seed's draw mod 7) + "_sys00".
    static std::string Greeting(uint32_t seed);

protected:
    void ReleaseSurfaces() override;
    void Enter() override;
    void Update() override;
    void OnDecide() override;
    void OnCancel() override;
    void OnCtrl() override;

private:
    bool ShowLogo(const ScreenPicture& logo);
    void Finish();

    int m_nLogo = 0;
    ScreenImage m_Logo;
};
