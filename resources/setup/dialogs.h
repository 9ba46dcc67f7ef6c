// Dialog resources of the installer: control tables in pixels.
#pragma once
#include "platform/dialogs.h"

namespace res {

// Control ids the installer's code addresses.
enum : int {
    kIdInstall = 3,
    kIdPath = 1001,
    kIdRequired = 1002,
    kIdBrowse = 1003,
    kIdCopyStatus = 1004,
    kIdFullInstall = 1020,
    kIdMiniInstall = 1023,
    kIdProgress = 1030,
    kIdPercent = 1031,
    kIdStartGame = 1041,
    kIdDirectX = 1042,
    kIdDemoMovie = 1043,
    kIdUninstall = 1044,
    kIdMakeFolder = 1047,
};

extern const plat::DialogTemplate kLauncherDialog;   // 118
extern const plat::DialogTemplate kInstallDialog;    // 113: full install only
extern const plat::DialogTemplate kInstallKindDialog;  // 119: full or minimum
extern const plat::DialogTemplate kCopyDialog;       // 111

}  // namespace res
