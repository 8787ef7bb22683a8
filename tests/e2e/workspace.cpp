// workspace.cpp: the temporary directory of a test and the environment of its programs.
#include "workspace.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace e2e {

std::string TolvenProgram() {
    return TOLVEN_PROGRAM;
}

// mkdtemp fills in the X's of pattern in place, so root_ is taken from pattern only after the
// call. When it fails, the ASSERT leaves SetUp with root_ still empty.
void Workspace::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolven-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "home");
    std::filesystem::create_directories(root_ / "data");
}

void Workspace::TearDown() {
    std::error_code ignored;
    // Owner rights are added back on the root first, since a directory its owner cannot write to
    // or search cannot be emptied. The error_code overloads keep a failed cleanup from throwing.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::map<std::string, std::string> Workspace::Env() const {
    return {{"HOME", (root_ / "home").string()},
            {"XDG_DATA_HOME", (root_ / "data").string()},
            {"NO_COLOR", ""}};
}

// The name may contain subdirectories, which are made first. The temporary stream closes at the
// end of its statement, so the bytes are written out before the path is returned.
std::filesystem::path Workspace::Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A file that cannot be opened reads as an empty string.
std::string Workspace::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ProcessResult Workspace::Tolven(const std::vector<std::string>& args,
                                const std::string& input) const {
    std::vector<std::string> argv{TolvenProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, input, Env(), root_.string());
}

}  // namespace e2e
