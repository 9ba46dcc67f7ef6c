// Dialog resources of the uninstaller.
#pragma once
#include "platform/dialogs.h"

namespace res {

enum : int { kIdDeleteStatus = 1017, kIdContinue = 1019 };

extern const plat::DialogTemplate kConfirmDialog;  // 113
extern const plat::DialogTemplate kDeleteDialog;   // 122

}  // namespace res
