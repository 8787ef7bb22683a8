// list_presenter_test.cpp: the presenter of `tolven list` in front of the real misspelled-word
// dialog: it records the selected word and answers Ignore as the dialog opens, so that the
// dialog never works out the suggestions that nobody would see.
#include <richedit.h>

#include "engine_plugin_fixture.h"
#include "list_presenter.h"

namespace {

using engine_test::EngineInstanceTest;

// The list presenter, also recording what each dialog held when it was closed.
class WatchedListPresenter : public tolven::ListPresenter {
  public:
    using ListPresenter::ListPresenter;
    void DialogClosed(HWND dialog, INT_PTR result) override {
        closed.push_back(ui::DescribeDialog(dialog));
        ListPresenter::DialogClosed(dialog, result);
    }
    std::vector<ui::DialogState> closed;
};

using ListPresenterTest = EngineInstanceTest;

TEST_F(ListPresenterTest, RecordsTheWordAndIgnoresItWithoutSuggestions) {
    ASSERT_NE(VSGetSpellOptions(hvs) & VS_OPT_AUTO_SUGGEST, 0);
    const char* text = "I recieve a lettr";
    HWND editor =
        CreateWindowExA(0, "RICHEDIT", text, 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    WatchedListPresenter list(editor);
    ui::ScopedPresenter over(list);
    const struct {
        LONG first, last;
        const char* word;
    } words[] = {{2, 9, "recieve"}, {12, 17, "lettr"}};
    for (const auto& w : words) {
        SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(w.first), w.last);
        EXPECT_EQ(Check(w.word), VS_RESULT_IGNORED) << w.word;
    }
    std::vector<tolven::Misspelling> found = list.TakeFindings();
    ASSERT_EQ(found.size(), 2u);
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].offset, static_cast<size_t>(words[i].first)) << i;
        EXPECT_EQ(found[i].word, words[i].word) << i;
        EXPECT_TRUE(list.closed[i].Control(kSuggestionsListID)->items.empty()) << i;
    }
    DestroyWindow(editor);
}

}  // namespace
