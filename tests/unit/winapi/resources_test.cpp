// resources_test.cpp: the resource services on the test program's embedded resources: icons,
// and what DialogBoxParamA tells of a template that is missing.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Only fills the dialog procedure parameter: each row below expects DialogBoxParamA to fail, so
// there is no dialog to run.
INT_PTR CALLBACK NoDialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST(DialogResource, AMissingTemplateTellsWhatIsMissing) {
    struct Case {
        HMODULE module;
        LPCSTR name;
        DWORD error;
    };
    // Its address gives a handle that is not null and points at readable memory, but at no module
    // image.
    static int notAModule;
    const Case cases[] = {
        {nullptr, MAKEINTRESOURCEA(999), ERROR_RESOURCE_NAME_NOT_FOUND},
        {GetModuleHandleA(nullptr), "NOSUCH", ERROR_RESOURCE_NAME_NOT_FOUND},
        {reinterpret_cast<HMODULE>(&notAModule), MAKEINTRESOURCEA(100), 1812},
        {nullptr, nullptr, ERROR_INVALID_PARAMETER},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Rows 0 and 1 expect the same error, so without this reset a call that sets none could
        // pass on the code left by the row before.
        SetLastError(0);
        EXPECT_EQ(DialogBoxParamA(cases[i].module, cases[i].name, nullptr, NoDialog, 0), -1);
        EXPECT_EQ(GetLastError(), cases[i].error);
    }
}

TEST(LoadIcon, GivesOneSharedHandlePerGroupIcon) {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    ASSERT_NE(icon, nullptr);
    // A name of "#" and decimal digits means the integer id, so "#1" must reach the same icon as
    // MAKEINTRESOURCEA(1).
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), "#1"), icon);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)), icon);
}

TEST(LoadIcon, NullForAnIdThatIsNoIcon) {
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131)), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100)), nullptr);  // a dialog
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), nullptr), nullptr);
}

TEST(LoadIcon, SystemIconsHaveStockHandles) {
    HICON app = LoadIconA(nullptr, IDI_APPLICATION);
    EXPECT_NE(app, nullptr);
    EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), app);
    // With a null module the id is looked up among the system icons, so the program's own icon 1
    // must not turn up.
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

}  // namespace
