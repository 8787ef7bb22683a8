// mail_lines_test.cpp: `tolven list` on lines of real mail in UTF-8 (tests/scenarios/
// mail_lines.h): what the editor's word-break rule lets the scan reach and what it keeps whole.
#include "../scenarios/mail_lines.h"

#include "workspace.h"

namespace e2e {
namespace {

class MailLinesTest : public Workspace {};

TEST_F(MailLinesTest, FlagsExactlyThePlantedMisspellings) {
    for (const mail_scenarios::MailLine& line : mail_scenarios::kMailLines) {
        SCOPED_TRACE(line.name);
        std::string expected;
        for (const std::string& word : line.flagged) expected += word + "\n";
        ProcessResult r = Tolven({"list", "--words"}, line.text + "\n");
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.status, expected.empty() ? 0 : 1) << r.err;
    }
}

}  // namespace
}  // namespace e2e
