// kept_dictionary_test.cpp: the bytes of the last dictionary read, kept for the next instance:
// shared while the file is unchanged, read afresh when the file is rewritten in place (also with
// its old size and times) or replaced, a removed or damaged file reported as before, and
// instances that shared the bytes each working on after the others shut down.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>

#include "dictionary.h"
#include "engine_fixture.h"
#include "speller.h"

namespace {

using engine_test::ScratchDir;
using engine_test::WriteBytes;
using vspell::FileStatus;

// Two dictionaries of the same size (words of the same lengths, tries of as many nodes, sound keys
// of the same shape).
const std::vector<vspell::BuildEntry> kFirst = {{"cat", 0}, {"dog", 1}, {"horse", 2}};
const std::vector<vspell::BuildEntry> kSecond = {{"kit", 0}, {"tag", 1}, {"arose", 2}};

std::string Bytes(const std::vector<vspell::BuildEntry>& entries) {
    std::vector<unsigned char> b = vspell::BuildVtd(entries);
    return {b.begin(), b.end()};
}

TEST(KeptDictionary, InstancesOfOneFileShareItsBytesAndOutliveOneAnother) {
    ScratchDir dir;
    const std::string path = engine_test::WriteDictionary(dir, kFirst);
    auto first = std::make_unique<vspell::Speller>();
    auto second = std::make_unique<vspell::Speller>();
    ASSERT_TRUE(first->OpenStandard(path.c_str()));
    ASSERT_TRUE(second->OpenStandard(path.c_str()));
    EXPECT_EQ(first->Standard().Bytes(), second->Standard().Bytes());
    first.reset();
    EXPECT_TRUE(second->Accepts("horse"));
    EXPECT_FALSE(second->Accepts("hrose"));

    auto third = std::make_unique<vspell::Speller>();
    ASSERT_TRUE(third->OpenStandard(path.c_str()));
    EXPECT_EQ(third->Standard().Bytes(), second->Standard().Bytes());
    second.reset();
    // Another dictionary takes the place of the kept one; the instance keeps its own.
    vspell::Dictionary other;
    ASSERT_TRUE(other.Open(engine_test::WriteDictionary(dir, kSecond, "OTHER.VTD").c_str()));
    EXPECT_TRUE(third->Accepts("horse"));
    EXPECT_TRUE(third->Accepts("dog"));
    EXPECT_FALSE(third->Accepts("arose"));
}

// The file at the path changes after it was read and kept; the next open reads what it holds
// now, and the instance open before keeps what it read.
TEST(KeptDictionary, AFileRewrittenOrReplacedIsReadAfresh) {
    struct Case {
        const char* what;
        bool inPlace;   // written over (the same file), else a new file renamed over it
        bool oldTimes;  // its times then set back to those it had
    } cases[] = {
        {"written in place", true, false},
#ifndef _WIN32
        {"written in place, its times set back", true, true},
#endif
        {"replaced by a rename", false, false},
    };
    ASSERT_EQ(Bytes(kFirst).size(), Bytes(kSecond).size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string path = engine_test::WriteDictionary(dir, kFirst);
        vspell::Dictionary before;
        ASSERT_TRUE(before.Open(path.c_str()));
#ifndef _WIN32
        struct stat old;
        ASSERT_EQ(stat(path.c_str(), &old), 0);
#endif
        if (c.inPlace) {
            WriteBytes(path, Bytes(kSecond));
        } else {
            WriteBytes(dir.File("NEW.VTD"), Bytes(kSecond));
            std::filesystem::rename(dir.File("NEW.VTD"), path);
        }
#ifndef _WIN32
        if (c.oldTimes) {
            const struct timespec times[2] = {old.st_atim, old.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
            struct stat now;
            ASSERT_EQ(stat(path.c_str(), &now), 0);
            ASSERT_EQ(now.st_ino, old.st_ino);
            ASSERT_EQ(now.st_size, old.st_size);
            ASSERT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
        }
#endif
        vspell::Dictionary after;
        ASSERT_TRUE(after.Open(path.c_str()));
        EXPECT_TRUE(after.Find("arose").found);
        EXPECT_FALSE(after.Find("horse").found);
        EXPECT_NE(after.Bytes(), before.Bytes());
        EXPECT_TRUE(before.Find("horse").found);
        EXPECT_FALSE(before.Find("arose").found);
    }
}

// A kept file that is gone or damaged does not open, for the reason it would have without it.
TEST(KeptDictionary, AFileRemovedOrDamagedSinceFailsAsBefore) {
    const std::string good = Bytes(kFirst);
    auto withChecksum = [&](uint32_t value) {
        std::string b = good;
        std::memcpy(b.data() + offsetof(vspell::vtd::Header, checksum), &value, 4);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool present;
        FileStatus why;
    } cases[] = {
        {"removed", "", false, FileStatus::NotFound},
        {"emptied", "", true, FileStatus::Damaged},
        {"cut after its header", good.substr(0, vspell::vtd::kHeaderSize), true,
         FileStatus::Damaged},
        {"cut short by a byte", good.substr(0, good.size() - 1), true, FileStatus::Damaged},
        {"its checksum changed", withChecksum(0), true, FileStatus::Damaged},
        {"written over by text", std::string(good.size(), 'x'), true, FileStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string path = engine_test::WriteDictionary(dir, kFirst);
        vspell::Speller before;
        ASSERT_TRUE(before.OpenStandard(path.c_str()));
        if (c.present)
            WriteBytes(path, c.bytes);
        else
            std::filesystem::remove(path);
        vspell::Speller after;
        FileStatus why = FileStatus::Ok;
        EXPECT_FALSE(after.OpenStandard(path.c_str(), &why));
        EXPECT_EQ(why, c.why) << vspell::Describe(why);
        EXPECT_FALSE(after.Accepts("horse"));
        EXPECT_TRUE(before.Accepts("horse"));
        // The instance keeps its dictionary when the file it names fails to open again.
        EXPECT_FALSE(before.OpenStandard(path.c_str()));
        EXPECT_TRUE(before.Accepts("horse"));
    }
}

}  // namespace
