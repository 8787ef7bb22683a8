// file_dialog_test.cpp: GetOpenFileNameA through the scripted presenter: the request it is
// given, the path and offsets it fills in, the default extension, a file that must exist, a
// buffer too small, and a cancel that changes nothing.
#include <commdlg.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "dialog_fixture.h"

namespace {

namespace fs = std::filesystem;

class FileDialogTest : public winapi_test::DialogTest {
  protected:
    FileDialogTest() {
        // The fields not set below must be zero or null, so that a test has just the options it
        // sets itself. A zeroed `file` also means that no initial name is given.
        std::memset(file, 0, sizeof file);
        std::memset(&ofn, 0, sizeof ofn);
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        // The filter is a list of pairs, description then pattern, each string ended by a zero.
        // The literal's own terminator adds the second zero that closes the list.
        ofn.lpstrFilter = "Dictionaries (*.vtd)\0*.vtd\0All files\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrTitle = "Main Dictionary";
        ofn.Flags = OFN_HIDEREADONLY;
    }
    char file[64];
    OPENFILENAMEA ofn;
};

TEST_F(FileDialogTest, FillsInThePathAndItsOffsets) {
    // `file` works both ways: its text goes out as the initial name, and the answer then replaces
    // it.
    std::strcpy(file, "C:\\OLD.VTD");
    presenter.AnswerOpenFile("C:\\DICT\\AMERICAN.VTD");
    char title[16];
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_STREQ(file, "C:\\DICT\\AMERICAN.VTD");
    // "C:\DICT\" takes 8 characters, so the name starts at 8. "AMERICAN" fills 8 to 15, the dot is
    // at 16 and the extension starts at 17.
    EXPECT_EQ(ofn.nFileOffset, 8);
    EXPECT_EQ(ofn.nFileExtension, 17);
    EXPECT_STREQ(title, "AMERICAN.VTD");
    ASSERT_EQ(presenter.OpenFileRequests().size(), 1u);
    const ui::OpenFileRequest& request = presenter.OpenFileRequests()[0];
    EXPECT_EQ(request.title, "Main Dictionary");
    EXPECT_EQ(request.initialFile, "C:\\OLD.VTD");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0],
              std::make_pair(std::string("Dictionaries (*.vtd)"), std::string("*.vtd")));
    EXPECT_EQ(request.filters[1].second, "*.*");
    EXPECT_EQ(request.flags, static_cast<DWORD>(OFN_HIDEREADONLY));
}

TEST_F(FileDialogTest, ACancelReturnsFalseAndChangesNothing) {
    std::strcpy(file, "C:\\OLD.VTD");
    // The copy holds the pointer to `file`, not its text, which is why the text is compared
    // separately.
    OPENFILENAMEA before = ofn;
    presenter.CancelOpenFile();
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_STREQ(file, "C:\\OLD.VTD");
    EXPECT_EQ(std::memcmp(&before, &ofn, sizeof ofn), 0);
    EXPECT_FALSE(GetOpenFileNameA(&ofn));  // nothing queued: cancelled as well
}

TEST_F(FileDialogTest, TheDefaultExtensionIsAddedToANameWithout) {
    // Given without its dot, which is added with it. A name that has an extension keeps it, and
    // the dot in the directory dir.d does not count as one.
    ofn.lpstrDefExt = "vtd";
    presenter.AnswerOpenFile("/tmp/words");
    presenter.AnswerOpenFile("/tmp/words.txt");
    presenter.AnswerOpenFile("/tmp/dir.d/words");
    const char* expected[] = {"/tmp/words.vtd", "/tmp/words.txt", "/tmp/dir.d/words.vtd"};
    for (const char* path : expected) {
        ASSERT_TRUE(GetOpenFileNameA(&ofn));
        EXPECT_STREQ(file, path);
    }
}

TEST_F(FileDialogTest, AFileThatMustExistIsAskedForAgain) {
    // The process id in the name keeps test programs that run at the same time from sharing the
    // file.
    fs::path existing = fs::temp_directory_path() / ("tolven_ofn_" + std::to_string(getpid()));
    std::ofstream(existing) << "x";
    ofn.Flags |= OFN_FILEMUSTEXIST;
    // A single call uses both answers: the missing file brings up a message box, and the presenter
    // is then asked again.
    presenter.AnswerOpenFile("/nonexistent/file.vtd");
    presenter.AnswerOpenFile(existing.string());
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(file), existing.string());
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    EXPECT_NE(presenter.MessageBoxes()[0].text.find("File not found."), std::string::npos);
    presenter.AnswerOpenFile("/nonexistent/file.vtd");
    EXPECT_FALSE(GetOpenFileNameA(&ofn));  // then no more input: cancelled
    // The refused name was not copied: the buffer still holds the path from the call before.
    EXPECT_EQ(std::string(file), existing.string());
    fs::remove(existing);
}

TEST_F(FileDialogTest, ABufferTooSmallTellsTheSizeNeeded) {
    // 100 characters and the terminator need 101 bytes, while `file` has 64.
    presenter.AnswerOpenFile(std::string(100, 'a'));
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    // On this failure the first two bytes of the buffer hold the needed size in place of text;
    // memcpy reads them as a WORD without an alignment problem.
    WORD needed;
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, 101);
}

TEST_F(FileDialogTest, BadStructuresAndNoPresenter) {
    OPENFILENAMEA bad = ofn;
    bad.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&bad));
    // Starts again from the good structure, so that each call has one thing wrong with it.
    bad = ofn;
    bad.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileNameA(&bad));
    EXPECT_FALSE(GetOpenFileNameA(nullptr));
    EXPECT_TRUE(presenter.OpenFileRequests().empty());  // refused before anyone was asked
    // This uninstalls the presenter, but the object still exists and can queue an answer. The
    // empty request list then shows that the answer was not asked for.
    ui::SetPresenter(nullptr);
    presenter.AnswerOpenFile("/tmp/x");
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_TRUE(presenter.OpenFileRequests().empty());
    // Puts back the state that the fixture's ScopedPresenter set up, before that object is
    // destroyed.
    ui::SetPresenter(&presenter);
}

TEST_F(FileDialogTest, TheOlderStructureSizeIsAccepted) {
    // This size leaves out the fields added at the end of the structure later, so code that
    // accepts it must not rely on them.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400;
    presenter.AnswerOpenFile("C:\\A.VTD");
    EXPECT_TRUE(GetOpenFileNameA(&ofn));
}

}  // namespace
