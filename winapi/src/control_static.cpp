// control_static.cpp: the "Static" class: a text (or, with SS_ICON, an icon's id) that the
// dialog shows and the user cannot change; everything is the default window handling.
#include <windows.h>

#include "window.h"

namespace {
const winapi::detail::SystemClass staticClass("Static", DefWindowProcA);
}  // namespace
