// case_names.h: test names made of the titles of table cases, shared by every case table.
#pragma once

#include <string>

namespace scenarios {

// Every character but letters and digits becomes '_'.
inline std::string CaseTestName(const char* name) {
    std::string s = name;
    for (char& ch : s)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')))
            ch = '_';
    return s;
}

}  // namespace scenarios
