// profile_test.cpp: the profile (INI) services: every case of tests/scenarios/ini_cases.txt, then
// what only the native subset can show: where files go, failed writes that leave the old file
// whole, permissions, links, and writes that are refused because they would break the file.
#include <thread>

#include "../../scenarios/ini_cases.h"
#include "drive_fixture.h"

namespace {

using winapi_test::DriveTest;

// The table below calls this while tests are being registered, when no test can fail yet, so it
// drops the error. IniCaseFile passes a string and checks it.
std::vector<ini_scenarios::Case> LoadIniCases(std::string* error = nullptr) {
    std::vector<ini_scenarios::Case> cases;
    std::string why;
    ini_scenarios::LoadCases(TOLVEN_SOURCE_DIR "/tests/scenarios/ini_cases.txt", cases, why);
    if (error) *error = why;
    return cases;
}

// A case file that is missing or cannot be parsed could leave the table below short or empty
// without a failing case; this test makes that visible.
TEST(IniCaseFile, ParsesWithoutErrors) {
    std::string error;
    auto cases = LoadIniCases(&error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(cases.empty());
}

TEST(IniCaseFile, ReaderReportsTheLineOfAMistake) {
    std::istringstream text("case one\nread \"S\" \"k\" \"d\"\n");
    std::vector<ini_scenarios::Case> cases;
    std::string error;
    EXPECT_FALSE(ini_scenarios::ParseCases(text, cases, error));
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
}

class IniCaseTest : public DriveTest, public ::testing::WithParamInterface<ini_scenarios::Case> {};

TEST_P(IniCaseTest, BehavesAsListed) {
    const auto& c = GetParam();
    SCOPED_TRACE("ini_cases.txt line " + std::to_string(c.line) + ": " + c.name);
    // RunCase returns an empty string when the case holds; other text is the reason, and the
    // comparison prints it. Each case works on a file of its own in the fixture's drive.
    EXPECT_EQ(ini_scenarios::RunCase(c, Host("case.ini")), "");
}

std::string CaseName(const ::testing::TestParamInfo<ini_scenarios::Case>& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores. The cast matters because isalnum
    // is undefined for negative char values.
    for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return "L" + std::to_string(info.param.line) + "_" + name.substr(0, 60);
}

INSTANTIATE_TEST_SUITE_P(Table, IniCaseTest, ::testing::ValuesIn(LoadIniCases()), CaseName);

class ProfileTest : public DriveTest {
  protected:
    static std::string Read(const char* section, const char* key, const char* fallback,
                            const char* file, DWORD size = 260) {
        // The buffer is filled with a visible character, so a returned length that goes past what
        // was written shows up as stray characters in the result. The extra byte lies beyond the
        // size that the call is told.
        std::vector<char> buffer(size + 1, '\x7E');
        DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file);
        return std::string(buffer.data(), n);
    }
};

TEST_F(ProfileTest, WindowsPathsResolveThroughThePathRule) {
    MakeDirectory("Mail/Plugins");
    ASSERT_TRUE(
        WritePrivateProfileStringA("Config", "Spell Options", "3", "C:\\MAIL\\TOLVEN32.INI"));
    // The directory is matched to Mail, while the new file keeps its capitals. The next read finds
    // it through small letters and slashes.
    EXPECT_EQ(FileBytes("Mail/TOLVEN32.INI"), "[Config]\r\nSpell Options=3\r\n");
    EXPECT_EQ(GetPrivateProfileIntA("Config", "Spell Options", 0, "c:/mail/tolven32.ini"), 3u);
}

TEST_F(ProfileTest, ABareFileNameGoesToTheWindowsDirectory) {
    MakeDirectory("Windows");
    // The bare name becomes C:\WINDOWS\bare.ini, which the path rule matches to the directory
    // Windows made above.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", "bare.ini"));
    EXPECT_EQ(FileBytes("Windows/bare.ini"), "[S]\r\nk=v\r\n");
    EXPECT_EQ(Read("S", "k", "d", "BARE.INI"), "v");
}

TEST_F(ProfileTest, ANameWithADirectoryIsRelativeToTheCurrentDirectory) {
    MakeDirectory("work/sub");
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Host("work"));
    BOOL written = WritePrivateProfileStringA("S", "k", "v", "SUB\\rel.ini");
    // The directory is restored before the ASSERT can end the test, and the result of the write
    // waits in a variable until then.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(FileBytes("work/sub/rel.ini"), "[S]\r\nk=v\r\n");
}

TEST_F(ProfileTest, NamesGivenToTheServicesAreTrimmed) {
    MakeFile("t.ini", "[Config]\r\nCache Size=9\r\n");
    std::string file = Host("t.ini");
    // Only blanks and tabs at the ends are dropped; the space inside Cache Size is part of the
    // key.
    EXPECT_EQ(Read("  Config\t", " Cache Size ", "d", file.c_str()), "9");
    EXPECT_EQ(GetPrivateProfileIntA(" Config ", "\tCache Size", 0, file.c_str()), 9u);
}

TEST_F(ProfileTest, AWriteIntoAMissingDirectoryFailsWithPathNotFound) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "C:\\NOWHERE\\t.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // The write creates files but no directories, so the failed call leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(Host("NOWHERE")));
}

TEST_F(ProfileTest, AReadOnlyFileRefusesTheWriteAndStaysWhole) {
    const std::string old = "; mine\r\n[S]\r\nk=old\r\n";
    MakeFile("ro.ini", old);
    SetMode("ro.ini", 0444);
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "new", Host("ro.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(FileBytes("ro.ini"), old);
    // The listing shows that the refused write left no second file beside the old one.
    EXPECT_EQ(Listing(""), std::vector<std::string>{"ro.ini"});
}

TEST_F(ProfileTest, AReadOnlyDirectoryRefusesTheWriteAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "directory permissions do not bind the superuser";
    MakeFile("dir/t.ini", "[S]\r\nk=old\r\n");
    SetMode("dir", 0555);
    SetLastError(0);
    // The file itself could be written; the refusal comes from the mode of its directory.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "new", Host("dir/t.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The mode goes back before the checks, and an ordinary user could not delete the file from a
    // directory without write permission either.
    SetMode("dir", 0755);
    EXPECT_EQ(FileBytes("dir/t.ini"), "[S]\r\nk=old\r\n");
    EXPECT_EQ(Listing("dir"), std::vector<std::string>{"t.ini"});
}

TEST_F(ProfileTest, ADirectoryOrAFifoInPlaceOfTheFileIsRefused) {
    MakeDirectory("t.ini");
    // Opening a FIFO the plain way waits for the other end, so if the services did not look at the
    // kind of file first, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(Host("fifo.ini").c_str(), 0644), 0);
    for (const char* name : {"t.ini", "fifo.ini"}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", Host(name).c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // Reading from something that is not a regular file is like reading from a missing one:
        // the caller's default comes back.
        EXPECT_EQ(Read("S", "k", "def", Host(name).c_str()), "def");
    }
}

TEST_F(ProfileTest, ARewriteKeepsThePermissionsAndLeavesNoTemporaryFile) {
    MakeFile("p.ini", "[S]\r\nk=1\r\n");
    // A mode of 0640 is one that a newly created file would not usually get, so permissions lost
    // in a rewrite would show.
    SetMode("p.ini", 0640);
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "2", Host("p.ini").c_str()));
    // The first write replaces a value and this one adds a key, so both kinds of change are tried
    // against the permissions and the listing.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "j", "3", Host("p.ini").c_str()));
    EXPECT_EQ(Mode("p.ini"), 0640u);
    EXPECT_EQ(FileBytes("p.ini"), "[S]\r\nk=2\r\nj=3\r\n");
    EXPECT_EQ(Listing(""), std::vector<std::string>{"p.ini"});
}

TEST_F(ProfileTest, AWriteThroughASymbolicLinkChangesTheTargetAndKeepsTheLink) {
    MakeFile("real/t.ini", "[S]\r\nk=1\r\n");
    std::filesystem::create_symlink(Host("real/t.ini"), Host("link.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "2", Host("link.ini").c_str()));
    // A rewrite that replaced the name it was given would put a regular file in the link's place
    // and leave the target with the old value.
    EXPECT_TRUE(std::filesystem::is_symlink(Host("link.ini")));
    EXPECT_EQ(FileBytes("real/t.ini"), "[S]\r\nk=2\r\n");
}

// A name or a value with a line break, or a key that would read back as a header, a comment or
// another key, would put lines of its own into the file: refused, the file left as it was.
TEST_F(ProfileTest, WritesThatWouldBreakTheFileAreRefused) {
    const std::string old = "[S]\r\nk=1\r\n[T]\r\nt=2\r\n";
    MakeFile("t.ini", old);
    // For example, the value "x\ny=1" would read back as k=x and a new key y. The last row starts
    // with blanks because names are trimmed: what is left begins with a bracket and would be a
    // header.
    struct Bad {
        const char* section;
        const char* key;
        const char* value;
    } bad[] = {
        {"S", "k", "x\r\n[T]\r\nt=9"},
        {"S", "k", "x\ny=1"},
        {"S", "k", "x\ry"},
        {"S\r\n[T]", "k", "v"},
        {"S", "k\nt", "v"},
        {"S", "[T]", "v"},
        {"S", ";k", "v"},
        {"S", "a=b", "v"},
        {"S", "  [T", "v"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(std::string(b.section) + " / " + b.key + " / " + b.value);
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringA(b.section, b.key, b.value, Host("t.ini").c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        // The bytes are compared after each refusal, so a failure points to the row that changed
        // the file and not to a later one.
        EXPECT_EQ(FileBytes("t.ini"), old);
    }
}

TEST_F(ProfileTest, TheFlushRequestSucceedsAndWritesNothing) {
    // Null for section, key and value asks for a flush of cached data. It succeeds even though the
    // file does not exist, and does not create it.
    EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, Host("t.ini").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Host("t.ini")));
}

TEST_F(ProfileTest, AnUnreadableDestinationLeavesTheBufferAlone) {
    char buffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "def", buffer, 0, Host("t.ini").c_str()), 0u);
    // The buffer has no terminator, so its length is given. With a size of 0 not even a closing
    // zero may be stored, and the a must survive.
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "def", nullptr, 10, Host("t.ini").c_str()), 0u);
}

// What one run writes the next run reads back the same, whatever the text.
TEST_F(ProfileTest, WhatIsWrittenReadsBackTheSame) {
    // The values include characters that mean something elsewhere in the file: equals signs,
    // brackets, a semicolon and quotes that do not form a pair around the whole. The 258 letters
    // and their terminator take 259 bytes and fit the 260 that Read offers.
    const std::string values[] = {"plain",       "C:\\MAIL\\PLUGINS\\AMERICAN.VTD",
                                  "with spaces", "'inner' quotes \"here\"",
                                  "=equals=",    "[brackets]",
                                  ";semicolon",  std::string(258, 'p'),
                                  "\x80\xFF",    ""};
    std::string file = Host("round.ini");
    // All values are written before the first one is read, so a write that damages an earlier key
    // is noticed.
    for (size_t i = 0; i < std::size(values); ++i) {
        std::string key = "key" + std::to_string(i);
        ASSERT_TRUE(
            WritePrivateProfileStringA("Config", key.c_str(), values[i].c_str(), file.c_str()));
    }
    for (size_t i = 0; i < std::size(values); ++i) {
        std::string key = "key" + std::to_string(i);
        SCOPED_TRACE(key);
        // The default differs from each value, so that an empty value can be told from a missing
        // key.
        EXPECT_EQ(Read("Config", key.c_str(), "<absent>", file.c_str()), values[i]);
    }
}

TEST_F(ProfileTest, WritesFromSeveralThreadsAllArrive) {
    std::string file = Host("threads.ini");
    std::vector<std::thread> threads;
    // Each thread writes 25 keys of its own to one file. A write reads the file and puts it back
    // changed, so two writes that overlapped would lose keys. The number t is captured by value
    // because the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&file, t] {
            for (int i = 0; i < 25; ++i) {
                std::string key = "t" + std::to_string(t) + "k" + std::to_string(i);
                WritePrivateProfileStringA("S", key.c_str(), "v", file.c_str());
            }
        });
    for (auto& thread : threads) thread.join();
    std::vector<char> keys(8192);
    // A null key asks for the names of all keys, each ended by a zero. The returned length leaves
    // out the extra zero that closes the list, so the zeros counted are the keys: 4 times 25 is
    // 100. The names take 560 bytes, far below the buffer's size.
    DWORD n = GetPrivateProfileStringA("S", nullptr, "", keys.data(),
                                       static_cast<DWORD>(keys.size()), file.c_str());
    EXPECT_EQ(std::count(keys.begin(), keys.begin() + n, '\0'), 100);
}

}  // namespace
