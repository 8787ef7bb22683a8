// editor_requests_test.cpp: the native editor model against the table of rich-edit requests
// that the Win32 test stage runs against the real control; the model gives every case's
// expected answer.
#include "../../scenarios/editor_requests.h"

#include "editor_fixture.h"

namespace {

class EditorRequestTest : public tolven_test::EditorTest,
                          public ::testing::WithParamInterface<editor_scenarios::EditorCase> {};

TEST_P(EditorRequestTest, AnswersAsTheTableSays) {
    EXPECT_EQ(editor_scenarios::Observe(editor, GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, EditorRequestTest,
                         ::testing::ValuesIn(editor_scenarios::EditorCases()),
                         [](const auto& info) { return scenarios::CaseTestName(info.param.name); });

}  // namespace
