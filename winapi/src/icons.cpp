// icons.cpp: icon handles: LoadIconA gives one shared handle per group-icon resource of a module
// (and one per stock system icon), so loading twice gives the same handle, as on Windows.
// Shared icons stay until their module goes.
#include <winapi/res_format.h>

#include <map>
#include <memory>
#include <utility>

#include "module_base.h"
#include "resources_registry.h"

namespace {

struct Icon {
    HMODULE module = nullptr;
    const winapi::ResourceEntry* group = nullptr;  // null for a stock icon
    WORD stockId = 0;
};

// Keyed by the group resource (or, for stock icons, by their id): one handle each.
std::map<std::pair<const void*, WORD>, std::unique_ptr<Icon>>& Icons() {
    static std::map<std::pair<const void*, WORD>, std::unique_ptr<Icon>> icons;
    return icons;
}

HICON HandleOf(Icon* icon) {
    return reinterpret_cast<HICON>(icon);
}

}  // namespace

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    if (!lpIconName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& icons = Icons();
    if (!hInstance) {
        // The system's icons: IDI_APPLICATION (32512) to IDI_SHIELD (32518).
        WORD id = IS_INTRESOURCE(lpIconName) ? LOWORD(lpIconName) : 0;
        if (id < 32512 || id > 32518) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        auto& slot = icons[{nullptr, id}];
        if (!slot) slot = std::make_unique<Icon>(Icon{nullptr, nullptr, id});
        return HandleOf(slot.get());
    }
    DWORD error = 0;
    const winapi::ResourceEntry* group =
        winapi::detail::FindResourceEntry(hInstance, lpIconName, RT_GROUP_ICON, &error);
    if (!group) {
        SetLastError(error);
        return nullptr;
    }
    // A directory that names no image of the module is no icon.
    auto images = winapi::ParseGroupIcon(group->data, group->size);
    if (!images || images->empty() ||
        !winapi::detail::FindResourceEntry(hInstance, MAKEINTRESOURCEA(images->front().iconId),
                                           RT_ICON, &error)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto& slot = icons[{group, 0}];
    if (!slot) slot = std::make_unique<Icon>(Icon{hInstance, group, 0});
    return HandleOf(slot.get());
}
