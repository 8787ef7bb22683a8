// source_paths.h: files of the source tree as a Win32 test program under Wine opens them: Wine
// maps the Unix root to drive Z:, so /work/x/y becomes Z:\work\x\y.
#pragma once

#include <string>

namespace wine_test {

inline std::string SourcePath(const std::string& relative) {
    std::string path = std::string("Z:") + TOLVEN_SOURCE_DIR + "/" + relative;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

}  // namespace wine_test
