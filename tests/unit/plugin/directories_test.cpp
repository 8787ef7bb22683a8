// directories_test.cpp: the three path strings derived from the host's directory text, and the
// limit that keeps every derived and default path whole through a profile read.
#include <gtest/gtest.h>
#include <tolven.h>

#include <cstring>
#include <string>

namespace {

struct DirCase {
    const char* host;
    const char* plugins;
    const char* config;
    const char* ini;
};

const DirCase kDirCases[] = {
    {"C:\\Mail\\Plugins", "C:\\MAIL\\PLUGINS\\", "C:\\MAIL\\", "C:\\MAIL\\TOLVEN32.INI"},
    {"C:\\Mail\\Plugins\\", "C:\\MAIL\\PLUGINS\\", "C:\\MAIL\\", "C:\\MAIL\\TOLVEN32.INI"},
    {"D:\\Data", "D:\\DATA\\", "D:\\DATA\\", "D:\\DATA\\TOLVEN32.INI"},
    {"C:\\Plugins.old\\Mail\\Plugins", "C:\\PLUGINS.OLD\\MAIL\\PLUGINS\\", "C:\\",
     "C:\\TOLVEN32.INI"},
    {"C:\\Mail\\MyPluginsDir", "C:\\MAIL\\MYPLUGINSDIR\\", "C:\\MAIL\\MY\\",
     "C:\\MAIL\\MY\\TOLVEN32.INI"},
    {"", "\\", "\\", "\\TOLVEN32.INI"},
    {"c:\\caf\xe9\\plugins", "C:\\CAF\xe9\\PLUGINS\\", "C:\\CAF\xe9\\",
     "C:\\CAF\xe9\\TOLVEN32.INI"},
};

class DirectoryTable : public ::testing::TestWithParam<DirCase> {};

TEST_P(DirectoryTable, DerivesThePathStrings) {
    const DirCase& c = GetParam();
    SetPluginDirectories(c.host);
    EXPECT_STREQ(gszPluginsDir, c.plugins);
    EXPECT_STREQ(gszConfigDir, c.config);
    EXPECT_STREQ(gszIniFilePath, c.ini);
}

INSTANTIATE_TEST_SUITE_P(Hosts, DirectoryTable, ::testing::ValuesIn(kDirCases));

// Host directories around the limit: 245 characters fit whole (246 with the backslash); longer
// ones keep their longest prefix that leaves room for the closing backslash.
TEST(Directories, OverlongHostDirectoryKeepsEveryPathReadableWhole) {
    for (size_t length : {245u, 246u, 247u, 248u, 400u}) {
        SCOPED_TRACE(length);
        std::string host = "C:\\" + std::string(length - 3, 'd');
        SetPluginDirectories(host.c_str());
        std::string expected = host.substr(0, std::min<size_t>(length, 245));
        for (char& ch : expected) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(std::string(gszPluginsDir), expected + "\\");
        EXPECT_LE(strlen(gszPluginsDir), size_t{kMaxPluginsDirLength});
        EXPECT_LE(strlen(gszPluginsDir) + strlen(kStandardDictName), size_t{kPathReadSize - 1});
        EXPECT_LE(strlen(gszConfigDir) + strlen("custom.vtc"), size_t{kPathReadSize - 1});
        EXPECT_LT(strlen(gszIniFilePath), size_t{kPathBufferSize});
    }
}

// A host directory too long to keep whole still gives a configuration folder that exists: the
// part before "PLUGINS" is found in the whole text, before the cut.
TEST(Directories, OverlongHostDirectoryStillFindsItsPluginsFolder) {
    const std::string mail = "C:\\" + std::string(240, 'm');
    SetPluginDirectories((mail + "\\Plugins").c_str());
    std::string config = mail + "\\";
    for (char& ch : config) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(std::string(gszConfigDir), config);
    EXPECT_EQ(std::string(gszIniFilePath), config + "TOLVEN32.INI");
    EXPECT_LE(strlen(gszPluginsDir), size_t{kMaxPluginsDirLength});

    // A folder before "PLUGINS" that is itself too long is cut like any other.
    SetPluginDirectories(("C:\\" + std::string(300, 'n') + "\\Plugins").c_str());
    EXPECT_LE(strlen(gszConfigDir), size_t{kMaxPluginsDirLength});
    EXPECT_EQ(gszConfigDir[strlen(gszConfigDir) - 1], '\\');
    EXPECT_LE(strlen(gszConfigDir) + strlen("custom.vtc"), size_t{kPathReadSize - 1});
}

TEST(Directories, HostDirectoryOf246EndingInBackslashIsKeptWhole) {
    std::string host = "C:\\" + std::string(242, 'e') + "\\";
    ASSERT_EQ(host.size(), 246u);
    SetPluginDirectories(host.c_str());
    EXPECT_EQ(strlen(gszPluginsDir), 246u);
    EXPECT_EQ(gszPluginsDir[245], '\\');
}

TEST(Directories, OnlyAsciiLettersBecomeCapitals) {
    SetPluginDirectories("c:\\\xe0\xff\\plugins\\x");
    EXPECT_STREQ(gszPluginsDir, "C:\\\xe0\xff\\PLUGINS\\X\\");
    EXPECT_STREQ(gszConfigDir, "C:\\\xe0\xff\\");
}

}  // namespace
