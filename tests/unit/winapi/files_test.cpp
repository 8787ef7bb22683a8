// files_test.cpp: the file API of the native subset through the path rule: CreateFileA's
// dispositions and access, reads, writes, appends, the file pointer, sizes, read-only mappings,
// attributes, deletion, Windows' error codes, and winapi_fopen.
#include <cerrno>
#include <cstring>

#include "drive_fixture.h"

namespace {

using winapi_test::DriveTest;

class FileTest : public DriveTest {
  protected:
    HANDLE Open(const char* path, DWORD access, DWORD disposition, DWORD attributes = 0) {
        return CreateFileA(path, access, FILE_SHARE_READ, nullptr, disposition, attributes,
                           nullptr);
    }
    static std::string ReadAll(HANDLE file) {
        std::string out;
        char chunk[7];
        DWORD n = 0;
        while (ReadFile(file, chunk, sizeof chunk, &n, nullptr) && n > 0) out.append(chunk, n);
        return out;
    }
    static bool Write(HANDLE file, const std::string& bytes) {
        DWORD n = 0;
        return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
               n == bytes.size();
    }
};

struct DispositionCase {
    const char* name;
    DWORD disposition;
    bool exists;               // whether the file is there before
    bool opens;                //
    DWORD error;               // GetLastError() after the call
    const char* contentAfter;  // nullptr: no file
};

TEST_F(FileTest, DispositionsCreateOpenAndTruncateAsOnWindows) {
    const DispositionCase cases[] = {
        {"CREATE_NEW, absent", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {"CREATE_NEW, present", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {"CREATE_ALWAYS, absent", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"CREATE_ALWAYS, present", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {"OPEN_EXISTING, absent", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"OPEN_EXISTING, present", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {"OPEN_ALWAYS, absent", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"OPEN_ALWAYS, present", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {"TRUNCATE_EXISTING, absent", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND,
         nullptr},
        {"TRUNCATE_EXISTING, present", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
        {"0, present", 0, true, false, ERROR_INVALID_PARAMETER, "old"},
        {"6, present", 6, true, false, ERROR_INVALID_PARAMETER, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Host("Data/f.bin"));
        MakeDirectory("Data");
        if (c.exists) MakeFile("Data/f.bin", "old");
        SetLastError(0xDEAD);
        HANDLE file = Open("C:\\DATA\\f.bin", GENERIC_READ | GENERIC_WRITE, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(GetLastError(), c.error);
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(file));
        }
        auto content = FileBytes("Data/f.bin");
        EXPECT_EQ(content,
                  c.contentAfter ? std::optional<std::string>(c.contentAfter) : std::nullopt);
    }
}

TEST_F(FileTest, FailuresCarryWindowsErrorCodes) {
    MakeFile("Dir/ro.txt", "keep");
    SetMode("Dir/ro.txt", 0444);
    struct Case {
        const char* path;
        DWORD access, disposition, error;
    } cases[] = {
        {"C:\\DIR\\MISSING.TXT", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"C:\\NODIR\\X.TXT", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"C:\\NODIR\\X.TXT", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {"C:\\DIR\\RO.TXT\\X", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"C:\\DIR", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"C:\\DIR", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"C:\\DIR\\RO.TXT", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"C:\\DIR\\RO.TXT", GENERIC_READ, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {"C:\\DIR\\RO.TXT", FILE_APPEND_DATA, OPEN_ALWAYS, ERROR_ACCESS_DENIED},
        {"C:\\DIR\\RO.TXT", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
        {"Q:\\UNMAPPED.TXT", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.disposition));
        SetLastError(0);
        EXPECT_EQ(Open(c.path, c.access, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileBytes("Dir/ro.txt"), "keep");
}

TEST_F(FileTest, ReadsAndWritesFollowTheAccessAsked) {
    MakeFile("Mail/Plugins/american.vtd", "dictionary bytes");
    HANDLE file = Open("C:\\MAIL\\PLUGINS\\AMERICAN.VTD", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(file), "dictionary bytes");
    DWORD n = 99;
    char byte;
    EXPECT_TRUE(ReadFile(file, &byte, 1, &n, nullptr));  // at the end: success, nothing read
    EXPECT_EQ(n, 0u);
    SetLastError(0);
    EXPECT_FALSE(Write(file, "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(FlushFileBuffers(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(file);

    file = Open("C:\\MAIL\\NEW.TXT", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(Write(file, "written"));
    EXPECT_TRUE(FlushFileBuffers(file));
    SetLastError(0);
    EXPECT_FALSE(ReadFile(file, &byte, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(file);
    EXPECT_EQ(FileBytes("Mail/NEW.TXT"), "written");
}

TEST_F(FileTest, AppendDataAloneWritesAtTheEndWhereverThePointerIs) {
    MakeFile("Mail/custom.vtc", "alpha\n");
    HANDLE file = Open("C:\\MAIL\\CUSTOM.VTC", FILE_APPEND_DATA, OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_TRUE(Write(file, "beta\n"));
    EXPECT_TRUE(Write(file, "gamma\n"));
    CloseHandle(file);
    EXPECT_EQ(FileBytes("Mail/custom.vtc"), "alpha\nbeta\ngamma\n");

    file = Open("C:\\MAIL\\CUSTOM.VTC", GENERIC_WRITE, OPEN_EXISTING);  // positional writes
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(Write(file, "A"));
    CloseHandle(file);
    EXPECT_EQ(FileBytes("Mail/custom.vtc"), "Alpha\nbeta\ngamma\n");
}

TEST_F(FileTest, TheFilePointerMovesAndRefusesToGoBeforeTheStart) {
    MakeFile("f.bin", "0123456789");
    HANDLE file = Open("C:\\F.BIN", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_CURRENT), 6u);
    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
    EXPECT_EQ(ReadAll(file), "789");
    SetLastError(0);
    EXPECT_EQ(SetFilePointer(file, -11, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 10u);  // did not move
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 3), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // With a high part the distance and the result are 64-bit.
    LONG high = 1;
    EXPECT_EQ(SetFilePointer(file, 5, &high, FILE_BEGIN), 5u);
    EXPECT_EQ(high, 1);
    high = -1;
    EXPECT_EQ(SetFilePointer(file, -1, &high, FILE_CURRENT), 4u);  // 4 GiB + 5 - 1
    EXPECT_EQ(high, 1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(file);
}

TEST_F(FileTest, TheSizeIsTheFilesInTwoHalves) {
    MakeFile("f.bin", std::string(70000, 'z'));
    HANDLE file = Open("C:\\F.BIN", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(file, &high), 70000u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(GetFileSize(file, nullptr), 70000u);
    CloseHandle(file);
}

TEST_F(FileTest, AClosedOrUnknownHandleIsInvalid) {
    MakeFile("f.bin", "x");
    HANDLE file = Open("C:\\F.BIN", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
    char byte;
    DWORD n;
    SetLastError(0);
    EXPECT_FALSE(ReadFile(file, &byte, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    for (HANDLE bad : {HANDLE{}, INVALID_HANDLE_VALUE}) {
        SetLastError(0);
        EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(CreateFileMappingA(bad, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    }
}

TEST_F(FileTest, AReadOnlyMappingShowsTheFileAndOutlivesItsHandles) {
    std::string bytes(3 * 65536, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    MakeFile("Mail/Plugins/american.vtd", bytes);
    HANDLE file = Open("C:\\MAIL\\PLUGINS\\AMERICAN.VTD", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    EXPECT_TRUE(CloseHandle(file));
    auto* whole = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(whole, nullptr);
    auto* second = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 65536, 10));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(CloseHandle(mapping));
    EXPECT_EQ(std::string(whole, bytes.size()), bytes);
    EXPECT_EQ(std::string(second, 10), bytes.substr(65536, 10));
    EXPECT_TRUE(UnmapViewOfFile(whole));
    EXPECT_TRUE(UnmapViewOfFile(second));
    SetLastError(0);
    EXPECT_FALSE(UnmapViewOfFile(second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
}

TEST_F(FileTest, MappingsRefuseWhatWindowsRefuses) {
    MakeFile("empty.bin", "");
    MakeFile("f.bin", std::string(100, 'x'));
    HANDLE empty = Open("C:\\EMPTY.BIN", GENERIC_READ, OPEN_EXISTING);
    HANDLE file = Open("C:\\F.BIN", GENERIC_READ, OPEN_EXISTING);
    HANDLE writeOnly = Open("C:\\F.BIN", GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(empty, INVALID_HANDLE_VALUE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
    struct Case {
        const char* name;
        HANDLE file;
        DWORD protect, high, low, error;
    } cases[] = {
        {"an empty file", empty, PAGE_READONLY, 0, 0, ERROR_FILE_INVALID},
        {"larger than the file", file, PAGE_READONLY, 0, 101, ERROR_NOT_ENOUGH_MEMORY},
        {"a write-only handle", writeOnly, PAGE_READONLY, 0, 0, ERROR_ACCESS_DENIED},
        {"another protection", file, 0x04 /* PAGE_READWRITE */, 0, 0, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_EQ(CreateFileMappingA(c.file, nullptr, c.protect, c.high, c.low, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }

    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    struct ViewCase {
        const char* name;
        DWORD access, offset;
        size_t bytes;
        DWORD error;
    } views[] = {
        {"write access", 0x0002 /* FILE_MAP_WRITE */, 0, 0, ERROR_ACCESS_DENIED},
        {"no access", 0, 0, 0, ERROR_INVALID_PARAMETER},
        {"an unaligned offset", FILE_MAP_READ, 4096, 0, ERROR_MAPPED_ALIGNMENT},
        {"past the mapping", FILE_MAP_READ, 65536, 0, ERROR_ACCESS_DENIED},
        {"longer than the mapping", FILE_MAP_READ, 0, 101, ERROR_ACCESS_DENIED},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        SetLastError(0);
        EXPECT_EQ(MapViewOfFile(mapping, v.access, 0, v.offset, v.bytes), nullptr);
        EXPECT_EQ(GetLastError(), v.error);
    }
    SetLastError(0);
    EXPECT_EQ(MapViewOfFile(file, FILE_MAP_READ, 0, 0, 0), nullptr);  // a file is no mapping
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    for (HANDLE h : {mapping, empty, file, writeOnly}) CloseHandle(h);
}

TEST_F(FileTest, AttributesTellFilesDirectoriesAndReadOnlyFiles) {
    MakeFile("Mail/custom.vtc", "");
    MakeFile("Mail/locked.vtc", "");
    SetMode("Mail/locked.vtc", 0444);
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL\\CUSTOM.VTC"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL\\LOCKED.VTC"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL\\NONE.VTC"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA("C:\\NONE\\NONE.VTC"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileTest, DeleteRemovesFilesOnly) {
    MakeFile("Mail/custom.vtc", "");
    MakeFile("Mail/locked.vtc", "keep");
    SetMode("Mail/locked.vtc", 0444);
    EXPECT_TRUE(DeleteFileA("C:\\MAIL\\CUSTOM.VTC"));
    EXPECT_FALSE(std::filesystem::exists(Host("Mail/custom.vtc")));
    struct Case {
        const char* path;
        DWORD error;
    } cases[] = {
        {"C:\\MAIL\\CUSTOM.VTC", ERROR_FILE_NOT_FOUND},
        {"C:\\NONE\\CUSTOM.VTC", ERROR_PATH_NOT_FOUND},
        {"C:\\MAIL", ERROR_ACCESS_DENIED},
        {"C:\\MAIL\\LOCKED.VTC", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        EXPECT_FALSE(DeleteFileA(c.path));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(FileBytes("Mail/locked.vtc"), "keep");
}

TEST_F(FileTest, FopenGoesThroughThePathRule) {
    MakeFile("Mail/custom.vtc", "words\n");
    FILE* f = fopen("C:\\MAIL\\CUSTOM.VTC", "a");  // the plug-in's create-if-absent
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(FileBytes("Mail/custom.vtc"), "words\n");
    f = fopen("C:\\MAIL\\Fresh.vtc", "a");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(FileBytes("Mail/Fresh.vtc"), "");

    MakeFile("Mail/locked.vtc", "keep");
    SetMode("Mail/locked.vtc", 0444);
    errno = 0;
    EXPECT_EQ(fopen("C:\\MAIL\\LOCKED.VTC", "a"), nullptr);
    EXPECT_EQ(errno, EACCES);
    f = fopen("C:\\MAIL\\LOCKED.VTC", "r");
    ASSERT_NE(f, nullptr);
    fclose(f);
    errno = 0;
    EXPECT_EQ(fopen("C:\\NODIR\\X.VTC", "a"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(fopen("Q:\\X.VTC", "a"), nullptr);
}

}  // namespace
