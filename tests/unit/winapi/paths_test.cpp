// paths_test.cpp: the Windows path rule: drive letters, separators, case-insensitive matching of
// what exists, new names kept as given, POSIX and relative paths, the default data directory
// and where the profile services put a bare file name.
#include <cstdlib>

#include "drive_fixture.h"

namespace {

using winapi::ResolvePath;
using winapi_test::DriveTest;

class PathTest : public DriveTest {
  protected:
    void SetUp() override {
        // The base class prepares the drive first, and only then are files made below it.
        DriveTest::SetUp();
        MakeFile("Mail/Plugins/american.vtd", "dictionary");
        MakeFile("Mail/custom.vtc", "");
    }
};

// Each pair is a path as a Windows program would give it and the host path expected for it, which
// the test puts below the drive's root with Host.
struct PathCase {
    const char* windows;
    const char* host;  // below the drive's root
};

TEST_F(PathTest, ResolvesBelowTheDriveRoot) {
    const PathCase cases[] = {
        {"C:\\MAIL\\PLUGINS\\AMERICAN.VTD", "Mail/Plugins/american.vtd"},
        {"c:\\mail\\plugins\\american.vtd", "Mail/Plugins/american.vtd"},
        {"C:/MAIL/PLUGINS/AMERICAN.VTD", "Mail/Plugins/american.vtd"},
        {"C:\\MAIL/Plugins\\AMERICAN.vtd", "Mail/Plugins/american.vtd"},
        {"C:\\MAIL\\CUSTOM.VTC", "Mail/custom.vtc"},
        {"C:\\MAIL\\TOLVEN32.INI", "Mail/TOLVEN32.INI"},                  // new: as given
        {"C:\\MAIL\\NEWDIR\\Sub\\File.Txt", "Mail/NEWDIR/Sub/File.Txt"},  // below a new one
        {"C:\\MAIL\\\\PLUGINS\\.\\AMERICAN.VTD", "Mail/Plugins/american.vtd"},
        {"C:\\MAIL\\PLUGINS\\..\\CUSTOM.VTC", "Mail/custom.vtc"},
        {"C:\\NEW\\..\\MAIL\\CUSTOM.VTC", "Mail/custom.vtc"},
        {"C:\\..\\..\\MAIL", "Mail"},  // never above the root
        {"C:MAIL\\CUSTOM.VTC", "Mail/custom.vtc"},
        {"\\MAIL\\CUSTOM.VTC", "Mail/custom.vtc"},  // the root of the current drive, C:
        {"C:\\MAIL\\", "Mail/"},
        {"C:\\MAIL\\CUSTOM.VTC\\X", "Mail/custom.vtc/X"},  // a file is no directory
    };
    // Matching goes on one component at a time until one does not exist; from there the rest is
    // kept as given. A ".." takes away the component before it even if that one is missing: in
    // C:\NEW\..\MAIL\CUSTOM.VTC, NEW is dropped and MAIL is then matched as Mail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(ResolvePath(c.windows), Host(c.host));
    }
    // A drive without a separator gives the bare root, and one with a separator keeps it at the
    // end.
    EXPECT_EQ(ResolvePath("C:"), root);
    EXPECT_EQ(ResolvePath("C:\\"), root + "/");
}

TEST_F(PathTest, AWindows1252PathNamesTheFileOfTheSameCharacters) {
    // As typed into a dialog, in the mail client's code page; a UTF-8 path (a host's, an older
    // settings file's) is taken as it is.
    MakeFile("Caf\xc3\xa9/Dict.vtd", "dictionary");
    EXPECT_EQ(ResolvePath("C:\\Caf\xe9\\dict.vtd"), Host("Caf\xc3\xa9/Dict.vtd"));
    EXPECT_EQ(ResolvePath("C:\\Caf\xc3\xa9\\dict.vtd"), Host("Caf\xc3\xa9/Dict.vtd"));
    EXPECT_EQ(ResolvePath(root + "/Caf\xe9/Dict.vtd"), Host("Caf\xc3\xa9/Dict.vtd"));
}

TEST_F(PathTest, AnExactMatchWinsThenTheFirstInByteOrder) {
    MakeDirectory("Case/data");
    MakeDirectory("Case/DATA");
    MakeDirectory("Case/Data");
    EXPECT_EQ(ResolvePath("C:\\case\\Data"), Host("Case/Data"));
    EXPECT_EQ(ResolvePath("C:\\case\\data"), Host("Case/data"));
    // No directory is spelled dAtA, so byte order decides. Capitals sort before small letters,
    // which puts DATA before Data and Data before data.
    EXPECT_EQ(ResolvePath("C:\\case\\dAtA"), Host("Case/DATA"));
}

TEST_F(PathTest, APosixPathIsUsedAsItIs) {
    // After a leading slash a backslash is an ordinary character of the name, and case is not
    // matched either: root/MAIL stays as it is although only Mail exists.
    EXPECT_EQ(ResolvePath("/tmp/Some\\Name"), "/tmp/Some\\Name");
    EXPECT_EQ(ResolvePath(root + "/MAIL"), root + "/MAIL");
}

TEST_F(PathTest, ARelativePathIsRelativeToTheCurrentDirectory) {
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Host("Mail"));
    // The three paths are resolved while Mail is the current directory and compared after it has
    // been restored, which works because the results are absolute. The second one leaves Mail and
    // finds it again from its parent.
    std::string plugins = ResolvePath("PLUGINS\\AMERICAN.VTD");
    std::string parent = ResolvePath("..\\MAIL\\CUSTOM.VTC");
    std::string fresh = ResolvePath(".\\New.Ini");
    std::filesystem::current_path(previous);
    EXPECT_EQ(plugins, Host("Mail/Plugins/american.vtd"));
    EXPECT_EQ(parent, Host("Mail/custom.vtc"));
    EXPECT_EQ(fresh, Host("Mail/New.Ini"));
}

TEST_F(PathTest, WhatHasNoHostPathResolvesToNothing) {
    EXPECT_EQ(ResolvePath(""), "");
    EXPECT_EQ(ResolvePath("D:\\DATA"), "");  // unmapped
    EXPECT_EQ(ResolvePath("\\\\server\\share\\file"), "");
    // The length of 6 takes in the zero byte and the B after it; built from the bare literal, the
    // view would end at C:\A and resolve.
    EXPECT_EQ(ResolvePath(std::string_view("C:\\A\0B", 6)), "");
}

TEST_F(PathTest, AHostMapsAndUnmapsDrives) {
    MakeFile("d-root/Words/en.vtd", "");
    // The drive is set with a small letter and read with a capital, so the letter's case does not
    // matter in either call.
    winapi::SetDriveRoot('d', Host("d-root"));
    EXPECT_EQ(winapi::test_hooks::DriveRoot('D'), Host("d-root"));
    EXPECT_EQ(ResolvePath("D:\\WORDS\\EN.VTD"), Host("d-root/Words/en.vtd"));
    winapi::SetDriveRoot('D', "");
    EXPECT_EQ(ResolvePath("D:\\WORDS\\EN.VTD"), "");
    // A character that is not a letter has no root, and asking for it gives an empty string.
    EXPECT_EQ(winapi::test_hooks::DriveRoot('1'), "");
}

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    // A null value removes the variable for the scope. The name is kept as a pointer and must
    // outlive the object, as the literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may no longer hold it once
        // setenv has run.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    // Empty means that the variable was not set before, so the destructor removes it; a variable
    // that was set to an empty string is put back as such.
    std::optional<std::string> old_;
};

TEST(DataDirectory, IsUnderXdgDataHomeOrTheHomeDirectory) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(winapi::DefaultDataDirectory(), "/data/xdg/tolven");
    }
    {
        // A relative XDG_DATA_HOME is passed over, and the path is built from HOME just as when
        // the variable is not set.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(winapi::DefaultDataDirectory(), "/home/someone/.local/share/tolven");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(winapi::DefaultDataDirectory(), "/home/someone/.local/share/tolven");
}

TEST(DataDirectory, IsDriveCUntilAHostMapsIt) {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    // Forgets the mapping made by a host or an earlier test, so that C: falls back to the default
    // directory, which follows the variable set above.
    winapi::test_hooks::ResetDriveRoots();
    EXPECT_EQ(winapi::test_hooks::DriveRoot('C'), "/data/xdg/tolven");
    // None of these directories has to exist: unmatched names are kept as given, so the result
    // shows the root and the path unchanged.
    EXPECT_EQ(ResolvePath("C:\\MAIL\\TOLVEN32.INI"), "/data/xdg/tolven/MAIL/TOLVEN32.INI");
    winapi::SetDriveRoot('C', "/elsewhere/");
    // The slash at the end of the root is dropped, so that joining a path to it does not double
    // the separator.
    EXPECT_EQ(winapi::test_hooks::DriveRoot('C'), "/elsewhere");
    winapi::test_hooks::ResetDriveRoots();
    EXPECT_EQ(winapi::test_hooks::DriveRoot('C'), "/data/xdg/tolven");
}

// The result is still a Windows path, to be resolved afterwards. A drive, a backslash or a slash
// anywhere in the name keeps it as it is; only a bare name gets the Windows directory in front,
// and null stands for win.ini.
TEST(ProfilePath, ABareNameLivesInTheWindowsDirectory) {
    EXPECT_EQ(winapi::ProfilePath("AMERICAN.INI"), "C:\\WINDOWS\\AMERICAN.INI");
    EXPECT_EQ(winapi::ProfilePath(nullptr), "C:\\WINDOWS\\win.ini");
    EXPECT_EQ(winapi::ProfilePath("C:TOLVEN32.INI"), "C:TOLVEN32.INI");
    EXPECT_EQ(winapi::ProfilePath(".\\TOLVEN32.INI"), ".\\TOLVEN32.INI");
    EXPECT_EQ(winapi::ProfilePath("\\TOLVEN32.INI"), "\\TOLVEN32.INI");
    EXPECT_EQ(winapi::ProfilePath("/etc/x.ini"), "/etc/x.ini");
}

}  // namespace
