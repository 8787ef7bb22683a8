// modal_ui_internal.h (internal): the installed ModalUi, for the modal calls of the subset.
#pragma once

#include <winapi/modal_ui.h>

namespace winapi::detail {
// The ModalUi that SetModalUi installed, or null.
ModalUi* CurrentModalUi();
}  // namespace winapi::detail
