/*
 * Holds a borrowed pointer to the installed context; installing null brings the default back.
 */
#include "engine/core/display.h"

namespace {
DisplayContext g_default;
DisplayContext* g_current = nullptr;
}  // namespace

void SetDisplayContext(DisplayContext* context) { g_current = context; }

DisplayContext& Display() { return g_current ? *g_current : g_default; }
