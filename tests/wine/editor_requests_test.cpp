// editor_requests_test.cpp: the table of rich-edit requests against the real control
// (riched32.dll) with the host's word-break subclass. A case with a Wine column must give that
// answer here, as a known gap (known_gap.h); the case's reason says why Wine's control departs
// from the native model.
#include "../scenarios/editor_requests.h"

#include "editor_subclass.h"
#include "known_gap.h"
#include "rich_edit_fixture.h"

namespace editor_scenarios {
inline void PrintTo(const EditorCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace editor_scenarios

namespace {

class WineEditorRequestTest : public wine_test::RichEditTest,
                              public ::testing::WithParamInterface<editor_scenarios::EditorCase> {};

TEST_P(WineEditorRequestTest, AnswersAsTheTableSays) {
    const auto& c = GetParam();
    ASSERT_TRUE(tolvhost::SubclassEditor(editor));
    std::string got = editor_scenarios::Observe(editor, c);
    if (c.onWine.empty()) {
        EXPECT_EQ(got, c.expected);
    } else {
        EXPECT_EQ(got, c.onWine) << "Wine's known answer (" << c.wineWhy << ")";
        wine_test::ExpectKnownGap(c.wineWhy, got == c.expected ? "" : "answers " + got);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WineEditorRequestTest,
                         ::testing::ValuesIn(editor_scenarios::EditorCases()),
                         [](const auto& info) { return scenarios::CaseTestName(info.param.name); });

// Without the subclass, Wine's control answers every word-break query with 0, where Windows
// documents the position of the next word start; the plug-in's scan copes with either.
using WineControlTest = wine_test::RichEditTest;
TEST_F(WineControlTest, OwnWordBreakAnswersZero) {
    SetText("hello big world");
    for (LPARAM pos : {0, 3, 6, 15})
        EXPECT_EQ(SendMessageA(editor, EM_FINDWORDBREAK, WB_MOVEWORDRIGHT, pos), 0)
            << "at " << pos << ": if Wine now answers, the host's subclass is no longer needed";
}

}  // namespace
