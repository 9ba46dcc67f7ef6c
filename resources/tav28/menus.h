// Menu resources of the engine window.
#pragma once
#include "platform/window.h"

// Menu 101: the one the engine loads.
inline plat::Menu BuildMenu101() {
    plat::Menu m;
    m.popups.push_back({"システム", {{112, "タイトルに戻る"}, {113, "ゲームの終了"}}});
    m.popups.push_back({"ヘルプ", {{111, "バージョン情報 ..."}, {33001, "オフィシャルＨＰへ"}}});
    return m;
}

// Menu 102: the same with the content switch on top of "システム"; carried,
// never loaded by the engine itself.
inline plat::Menu BuildMenu102() {
    plat::Menu m = BuildMenu101();
    auto& sys = m.popups[0].items;
    sys.insert(sys.begin(), {{33003, "裸パッチをONにする"}, {0, ""}});
    return m;
}

// The about box (dialog 151).
constexpr const char* kAboutCaption = "バージョン情報";
constexpr const char* kAboutVersion = "Ver.1.00";
constexpr const char* kAboutNotice = "Morvi / LanternTide production";
constexpr const char* kHomePageUrl = "https://example.org/morvi/";
