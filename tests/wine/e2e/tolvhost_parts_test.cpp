// tolvhost_parts_test.cpp: tolvhost's own parts under Wine: its command line, the line-end
// rule, and a message file through the compose window's real RICHEDIT and back, byte for byte
// where the rule keeps it.
#include <windows.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_line.h"
#include "compose_window.h"
#include "file_chooser.h"
#include "line_ends.h"

namespace {

namespace fs = std::filesystem;
using tolvhost::LineEnd;

// The file and the options may come in either order. Refused are --check-and-save without a file,
// --plugins as the last argument with no value after it, a second file, and an unknown option; a
// lone "-" counts as a file name, not an option.
TEST(TolvhostCommandLine, ParsesFilePluginsAndCheckAndSave) {
    const struct {
        std::vector<std::string> args;
        bool ok;
        std::string file, pluginDir;
        bool checkAndSave;
    } kCases[] = {
        {{}, true, "", "", false},
        {{"a.txt"}, true, "a.txt", "", false},
        {{"a.txt", "--plugins", "C:\\Mail\\Plugins"}, true, "a.txt", "C:\\Mail\\Plugins", false},
        {{"--plugins", "P", "a.txt", "--check-and-save"}, true, "a.txt", "P", true},
        {{"--check-and-save"}, false, "", "", false},
        {{"a.txt", "--plugins"}, false, "", "", false},
        {{"a.txt", "--plugins", ""}, false, "", "", false},
        {{"a.txt", "b.txt"}, false, "", "", false},
        {{"a.txt", "--verbose"}, false, "", "", false},
        {{"-"}, true, "-", "", false},
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = kCases[i];
        std::string error;
        auto options = tolvhost::ParseCommandLine(c.args, error);
        // Fatal, because the lines below dereference options. A row that should fail only has to
        // leave a message in error, and its other columns aren't compared.
        ASSERT_EQ(options.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->file, c.file);
        EXPECT_EQ(options->pluginDir, c.pluginDir);
        EXPECT_EQ(options->checkAndSave, c.checkAndSave);
    }
}

// Only a bare LF as the first line end gives kLf; a text with no line end, or with a lone CR
// first, counts as kCrLf. In "a\r\r\nb" the first CR isn't followed by LF and so is a line end by
// itself, while the next CR and LF make one together: two line ends, not three.
TEST(TolvhostLineEnds, TheFirstLineEndSetsTheStyleAndEveryLineEndFollowsIt) {
    const struct {
        std::string text;
        LineEnd style;
        std::string asLf, asCrLf;
    } kCases[] = {
        {"", LineEnd::kCrLf, "", ""},
        {"no line end", LineEnd::kCrLf, "no line end", "no line end"},
        {"a\nb\n", LineEnd::kLf, "a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\r\n", LineEnd::kCrLf, "a\nb\n", "a\r\nb\r\n"},
        {"a\rb", LineEnd::kCrLf, "a\nb", "a\r\nb"},  // a lone CR, as a control may keep it
        {"a\nb\r\nc\rd", LineEnd::kLf, "a\nb\nc\nd", "a\r\nb\r\nc\r\nd"},  // mixed
        {"\r\n\r\n", LineEnd::kCrLf, "\n\n", "\r\n\r\n"},
        {"a\r\r\nb", LineEnd::kCrLf, "a\n\nb", "a\r\n\r\nb"},
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = kCases[i];
        EXPECT_EQ(tolvhost::DetectLineEnd(c.text), c.style);
        // Each text is converted to both styles, whatever style was detected, so conversion is
        // checked separately from detection.
        EXPECT_EQ(tolvhost::WithLineEnds(c.text, LineEnd::kLf), c.asLf);
        EXPECT_EQ(tolvhost::WithLineEnds(c.text, LineEnd::kCrLf), c.asCrLf);
    }
}

// File > Open and Save As start in the message's folder, or in the documents folder for a new
// message: never in the folder that another file dialog of the process (the plug-in's
// Browse...) chose last.
TEST(TolvhostFileChooser, StartsInTheMessagesFolderElseInTheDocumentsFolder) {
    // The folder of a file in a drive's root keeps its backslash, because "C:" alone would mean
    // the current folder on that drive. Forward slashes come back as backslashes.
    const struct {
        std::string message, folder;
    } kCases[] = {
        {"C:\\Mail\\Drafts\\letter.txt", "C:\\Mail\\Drafts"},
        {"C:\\letter.txt", "C:\\"},
        {"Z:/tmp/notes/letter.txt", "Z:\\tmp\\notes"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(tolvhost::StartFolder(c.message), c.folder);
    }
    char current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(sizeof current, current), 0u);
    std::string here = current;
    // The same root rule for the expected value: "C:\" is three characters long and keeps its
    // backslash, while a longer path loses a trailing one.
    if (here.size() > 3 && here.back() == '\\') here.pop_back();
    EXPECT_EQ(tolvhost::StartFolder("letter.txt"), here)
        << "a relative path is the current folder's";

    std::string documents = tolvhost::StartFolder("");
    // Checked to be a real directory first, so that the comparison with DocumentsFolder() can't
    // pass just because both calls failed alike.
    EXPECT_FALSE(documents.empty());
    EXPECT_TRUE(fs::is_directory(documents)) << documents;
    EXPECT_EQ(documents, tolvhost::DocumentsFolder());
}

// Gives each test a scratch folder named by process id, so that test programs running at the same
// time don't share files.
class TolvhostFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() / ("tolvhost-files-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, so leftover files
        // can't fail a test that has passed.
        fs::remove_all(dir, ignored);
    }
    std::string Bytes(const fs::path& path) {
        // Binary mode matters here: text mode on Windows would turn CR LF into LF and hide the
        // very difference these tests look for.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    fs::path dir;
};

// Opened into the RICHEDIT (no plug-in needed) and saved again: what comes back.
TEST_F(TolvhostFiles, OpenThenSaveKeepsTheFileAsItCame) {
    std::string high;
    // The counter is an int because a signed char can't hold 0x80, and an unsigned char could
    // never exceed 0xFF to end the loop.
    for (int c = 0x80; c <= 0xFF; ++c) high += static_cast<char>(c);
    // The RTF row must come back as literal text, though a rich edit control can take text
    // starting with {\rtf as formatting. In the mixed row the first line end is LF, so "b\r\n" is
    // saved as "b\n".
    const struct {
        const char* name;
        std::string text;
        std::string saved;
    } kCases[] = {
        {"LF", "Dear Sam,\n\nThe budget.\n", "Dear Sam,\n\nThe budget.\n"},
        {"CR LF", "Dear Sam,\r\n\r\nThe budget.\r\n", "Dear Sam,\r\n\r\nThe budget.\r\n"},
        {"no line end", "Dear Sam", "Dear Sam"},
        {"empty", "", ""},
        {"looks like RTF", "{\\rtf1 Dear Sam}\r\n", "{\\rtf1 Dear Sam}\r\n"},
        {"bytes 0x80-0xFF", "caf\xE9 " + high + "\n", "caf\xE9 " + high + "\n"},
        {"mixed: the first line end wins", "a\nb\r\nc\n", "a\nb\nc\n"},
        {"lone CR: saved as CR LF", "a\rb\r", "a\r\nb\r\n"},
    };
    // One window serves all the rows, so each Open must also replace the text and the line-end
    // style left by the row before, such as LF followed by CR LF.
    tolvhost::ComposeWindow compose(dir.string(), false);  // no plug-in in this folder
    ASSERT_NE(compose.Editor(), nullptr);
    EXPECT_FALSE(compose.PluginLoaded());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Open reads it.
        std::ofstream(dir / "in.txt", std::ios::binary) << c.text;
        std::string error;
        ASSERT_TRUE(compose.Open((dir / "in.txt").string(), error)) << error;
        ASSERT_TRUE(compose.SaveAs((dir / "out.txt").string(), error)) << error;
        EXPECT_EQ(Bytes(dir / "out.txt"), c.saved);
        // No file with this suffix may remain beside the target once a save has succeeded.
        EXPECT_FALSE(fs::exists(dir / "out.txt.tolvhost-new"));
    }
}

// A line typed into an LF file (the control makes its own line end) is saved with LF.
TEST_F(TolvhostFiles, ALineEndTypedIntoAnLfFileIsSavedAsLf) {
    std::ofstream(dir / "in.txt", std::ios::binary) << "one\ntwo\n";
    tolvhost::ComposeWindow compose(dir.string(), false);
    std::string error;
    ASSERT_TRUE(compose.Open((dir / "in.txt").string(), error)) << error;
    // Position 3 is just after "one" and before its line end, so the inserted CR LF and "three"
    // form a second line, and the old line end now closes "three".
    SendMessageA(compose.Editor(), EM_SETSEL, 3, 3);
    SendMessageA(compose.Editor(), EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("\r\nthree"));
    // Save takes no path and writes back to the file that was opened. The typed CR LF must come
    // out as LF, the style that in.txt had when it was read.
    ASSERT_TRUE(compose.Save(error)) << error;
    EXPECT_EQ(Bytes(dir / "in.txt"), "one\nthree\ntwo\n");
}

}  // namespace
