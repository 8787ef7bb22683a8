// resources_test.cpp: the resource services on the test program's embedded resources:
// FindResourceA by number, by "#n" and by name, its errors, the raw bytes through LoadResource
// and LockResource, and icons.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string Bytes(HRSRC found) {
    auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return data ? std::string(data, SizeofResource(nullptr, found)) : std::string();
}

TEST(FindResource, FindsByNumberTextNumberAndName) {
    struct Case {
        LPCSTR name;
        LPCSTR type;
        std::string data;  // the first bytes
    };
    const Case cases[] = {
        {MAKEINTRESOURCEA(42), MAKEINTRESOURCEA(10), "raw bytes"},  // RT_RCDATA
        {"#42", "#10", "raw bytes"},
        {"GREETING", "TEXTDATA", "hello"},
        {"greeting", "textdata", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        HRSRC found = FindResourceA(nullptr, c.name, c.type);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(Bytes(found).substr(0, c.data.size()), c.data);
    }
}

TEST(FindResource, TheMainProgramsHandleFindsTheSameAsNull) {
    EXPECT_EQ(FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100), RT_DIALOG),
              FindResourceA(nullptr, MAKEINTRESOURCEA(100), RT_DIALOG));
}

TEST(FindResource, MissingResourcesTellWhatIsMissing) {
    struct Case {
        HMODULE module;
        LPCSTR name;
        LPCSTR type;
        DWORD error;
    };
    static int notAModule;
    const Case cases[] = {
        {nullptr, MAKEINTRESOURCEA(999), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {nullptr, MAKEINTRESOURCEA(100), RT_MENU, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {nullptr, "NOSUCH", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {reinterpret_cast<HMODULE>(&notAModule), MAKEINTRESOURCEA(100), RT_DIALOG, 1812},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        SetLastError(0);
        EXPECT_EQ(FindResourceA(cases[i].module, cases[i].name, cases[i].type), nullptr);
        EXPECT_EQ(GetLastError(), cases[i].error);
    }
}

TEST(LoadResource, GivesTheRawDialogTemplate) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(100), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(bytes, nullptr);
    DWORD style;
    std::memcpy(&style, bytes, sizeof style);
    EXPECT_EQ(style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                        DS_MODALFRAME | DS_SETFONT));
    EXPECT_GT(SizeofResource(nullptr, found), 18u);
}

TEST(LoadResource, RefusesAHandleThatIsNoResource) {
    int notAResource = 0;
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(&notAResource)), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, reinterpret_cast<HRSRC>(&notAResource)), 0u);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
}

TEST(LoadIcon, GivesOneSharedHandlePerGroupIcon) {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), "#1"), icon);
    EXPECT_TRUE(DestroyIcon(icon));  // a shared icon: nothing is destroyed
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
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

TEST(DestroyIcon, RefusesAHandleThatIsNoIcon) {
    int notAnIcon = 0;
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(&notAnIcon)));
}

}  // namespace
