// dialogs_test.cpp: the misspelled-word dialog and the options dialog of VSPELL32, driven
// through the scripted presenter as a user would: what they show, and what each button does.
#include <set>

#include "engine_plugin_fixture.h"

namespace {

using engine_test::EngineInstanceTest;
using engine_test::ReadBytes;

using MisspelledDialog = EngineInstanceTest;

// What the user sees before the first action: the suggestions are worked out once the dialog is
// up (a message it posts to itself), and are there before anyone can press a button.
TEST_F(MisspelledDialog, ShowsTheWordTheFirstSuggestionAndTheList) {
    // Check does not return until the dialog has closed, so its steps are queued beforehand and
    // the Do step copies the state out while the controls still exist. The lambda writes to this
    // variable by reference, so it must outlive the call.
    ui::DialogState shown;
    presenter.OnDialog(kMisspelledDialogID)
        .Do([&shown](HWND dialog) { shown = ui::DescribeDialog(dialog); })
        .Press(IDCANCEL);
    Check("recieve");
    ASSERT_EQ(presenter.Dialogs().size(), 1u);
    EXPECT_EQ(shown.caption, "Tolven - Powered by VisualSpeller");
    ASSERT_NE(shown.Control(kWordTextID), nullptr);
    EXPECT_EQ(shown.Control(kWordTextID)->text, "recieve");
    EXPECT_EQ(shown.Control(kChangeToEditID)->text, "receive");
    ASSERT_FALSE(shown.Control(kSuggestionsListID)->items.empty());
    EXPECT_EQ(shown.Control(kSuggestionsListID)->items[0], "receive");
}

TEST_F(MisspelledDialog, EveryButtonHasItsOwnMnemonic) {
    presenter.OnDialog(kMisspelledDialogID).Press(IDCANCEL);
    Check("recieve");
    const auto& shown = presenter.Dialogs()[0].shown;
    std::set<char> keys;
    for (int id : {kIgnoreButtonID, kIgnoreAllButtonID, kChangeButtonID, kChangeAllButtonID,
                   kAddButtonID, kSuggestButtonID, kMisspelledOptionsButtonID, IDCANCEL}) {
        const auto* c = shown.Control(id);
        ASSERT_NE(c, nullptr) << id;
        size_t amp = c->text.find('&');
        ASSERT_NE(amp, std::string::npos) << c->text;
        ASSERT_LT(amp + 1, c->text.size()) << c->text;
        EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(c->text[amp + 1]))).second)
            << "mnemonic of " << c->text << " used twice";
    }
}

TEST_F(MisspelledDialog, ButtonsGiveTheirOutcome) {
    // Each row queues its own steps and gives the result code and text expected from Check. List
    // rows count from 0: "receive" is row 0 and "recipe" row 1. The last row queues nothing, and a
    // dialog that runs out of input ends like Cancel.
    struct Case {
        const char* what;
        std::function<void(ui::DialogScript&)> act;
        short code;
        const char* text;
    } cases[] = {
        {"Ignore", [](auto& s) { s.Press(kIgnoreButtonID); }, VS_RESULT_IGNORED, "recieve"},
        {"Change", [](auto& s) { s.Press(kChangeButtonID); }, VS_RESULT_TEXT, "receive"},
        {"Change to typed text",
         [](auto& s) { s.Type(kChangeToEditID, "received").Press(kChangeButtonID); },
         VS_RESULT_TEXT, "received"},
        {"double-click a suggestion", [](auto& s) { s.DoubleClick(kSuggestionsListID, 1); },
         VS_RESULT_TEXT, "recipe"},
        {"pick then Change", [](auto& s) { s.Pick(kSuggestionsListID, 1).Press(kChangeButtonID); },
         VS_RESULT_TEXT, "recipe"},
        {"Cancel", [](auto& s) { s.Press(IDCANCEL); }, VS_RESULT_STOP, "recieve"},
        {"Escape", [](auto& s) { s.Escape(); }, VS_RESULT_STOP, "recieve"},
        {"Close", [](auto& s) { s.Close(); }, VS_RESULT_STOP, "recieve"},
        {"no input", [](auto&) {}, VS_RESULT_STOP, "recieve"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].act(presenter.OnDialog(kMisspelledDialogID));
        // The same word can be checked in every row because none of these answers is remembered.
        // Change All, Ignore All or Add would let the later rows pass without a dialog.
        EXPECT_EQ(Check("recieve"), cases[i].code) << i << ": " << cases[i].what;
        EXPECT_EQ(text, cases[i].text) << i << ": " << cases[i].what;
    }
    EXPECT_EQ(presenter.Dialogs().size(), std::size(cases));  // one dialog each time
    // Several rows expect the same stop that a dialog without input gives, so a button press that
    // failed would go unnoticed by the code and text alone.
    for (const auto& d : presenter.Dialogs()) EXPECT_EQ(d.failedSteps, 0);
}

// Enter changes the word once Change To differs from it (a suggestion shown or picked, a
// correction typed) and ignores it while Change To holds the word itself. The default is read
// both ways a presenter may read it: DM_GETDEFID and the BS_DEFPUSHBUTTON style.
TEST_F(MisspelledDialog, EnterChangesOnceChangeToDiffersFromTheWord) {
    auto defaultOf = [](HWND dialog) {
        LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        int styled = 0;
        for (int id : {kIgnoreButtonID, kIgnoreAllButtonID, kChangeButtonID, kChangeAllButtonID,
                       kAddButtonID, kSuggestButtonID, kMisspelledOptionsButtonID, IDCANCEL})
            if ((GetWindowLongPtrA(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) ==
                BS_DEFPUSHBUTTON)
                styled = styled ? -1 : id;  // -1: more than one
        EXPECT_EQ(HIWORD(defId), DC_HASDEFID);
        EXPECT_EQ(LOWORD(defId), styled);
        return static_cast<int>(LOWORD(defId));
    };
    struct Case {
        const char* what;
        bool autoSuggest;
        std::function<void(ui::DialogScript&)> act;
        int defaultId;  // before Enter
        short code;
        const char* text;
    } cases[] = {
        {"first suggestion shown", true, [](auto&) {}, kChangeButtonID, VS_RESULT_TEXT, "receive"},
        {"no suggestions yet", false, [](auto&) {}, kIgnoreButtonID, VS_RESULT_IGNORED, "recieve"},
        {"the word typed back", true, [](auto& s) { s.Type(kChangeToEditID, "recieve"); },
         kIgnoreButtonID, VS_RESULT_IGNORED, "recieve"},
        {"a correction typed", false, [](auto& s) { s.Type(kChangeToEditID, "received"); },
         kChangeButtonID, VS_RESULT_TEXT, "received"},
        {"a suggestion picked", true, [](auto& s) { s.Pick(kSuggestionsListID, 1); },
         kChangeButtonID, VS_RESULT_TEXT, "recipe"},
    };
    for (const Case& c : cases) {
        VSEnableSpellOptions(
            hvs, c.autoSuggest ? VS_OPTIONS_DEFAULT : VS_OPTIONS_DEFAULT & ~VS_OPT_AUTO_SUGGEST);
        int seen = 0;
        auto& script = presenter.OnDialog(kMisspelledDialogID);
        c.act(script);
        script.Do([&](HWND dialog) { seen = defaultOf(dialog); }).Enter();
        EXPECT_EQ(Check("recieve"), c.code) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(seen, c.defaultId) << c.what;
    }
    for (const auto& d : presenter.Dialogs()) EXPECT_EQ(d.failedSteps, 0);
}

// A name with accents that the dictionary knows in no spelling ("Bj\xF6rn") is offered no word
// without them: the list stays empty, Change To holds the name itself, Ignore is the default,
// and Enter leaves the name as its owner wrote it (never "Burn").
TEST_F(MisspelledDialog, EnterKeepsAnAccentedNameTheDictionaryDoesNotKnow) {
    VSEnableSpellOptions(hvs, VS_OPTIONS_DEFAULT);
    ui::DialogState shown;
    int defaultId = 0;
    presenter.OnDialog(kMisspelledDialogID)
        .Do([&](HWND dialog) {
            shown = ui::DescribeDialog(dialog);
            defaultId = LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0));
        })
        .Enter();
    EXPECT_EQ(Check("Bj\xf6rn"), VS_RESULT_IGNORED);
    EXPECT_EQ(text, "Bj\xf6rn");
    ASSERT_NE(shown.Control(kChangeToEditID), nullptr);
    EXPECT_EQ(shown.Control(kChangeToEditID)->text, "Bj\xf6rn");
    EXPECT_TRUE(shown.Control(kSuggestionsListID)->items.empty());
    EXPECT_EQ(defaultId, kIgnoreButtonID);
}

// After Suggest the list's selection and Change To name the same word: the field's text when it
// is among the suggestions, else nothing is selected.
TEST_F(MisspelledDialog, AfterSuggestTheSelectionMatchesChangeTo) {
    // Both rounds run in one dialog, so the second Suggest must replace the list and selection
    // left by the first. "receive" is among its own suggestions and stays in the field; "lettr" is
    // not, and gives way to the first suggestion, "letter".
    ui::DialogState afterCorrect, afterTypo;
    presenter.OnDialog(kMisspelledDialogID)
        .Type(kChangeToEditID, "receive")
        .Press(kSuggestButtonID)
        .Do([&](HWND dialog) { afterCorrect = ui::DescribeDialog(dialog); })
        .Type(kChangeToEditID, "lettr")
        .Press(kSuggestButtonID)
        .Do([&](HWND dialog) { afterTypo = ui::DescribeDialog(dialog); })
        .Press(IDCANCEL);
    Check("recieve");
    for (const ui::DialogState* shown : {&afterCorrect, &afterTypo}) {
        const auto* list = shown->Control(kSuggestionsListID);
        const std::string& field = shown->Control(kChangeToEditID)->text;
        ASSERT_FALSE(list->items.empty()) << field;
        // A negative selection means that no row is selected, which the rule allows. It must not
        // be used as an index: cast to size_t it would become a huge number.
        if (list->selection >= 0) {
            EXPECT_EQ(list->items[static_cast<size_t>(list->selection)], field);
        }
    }
    EXPECT_EQ(afterCorrect.Control(kChangeToEditID)->text, "receive");
    EXPECT_EQ(afterTypo.Control(kChangeToEditID)->text, "letter");
    EXPECT_EQ(afterTypo.Control(kSuggestionsListID)->selection, 0);
}

// After Suggest and after the Options dialog closes, the focus is back in Change To with all of
// its text selected, whichever button had it: a word typed next takes the field's place and
// answers no button. The button is given the focus first, as a click or its access key does.
TEST_F(MisspelledDialog, SuggestAndOptionsGiveTheFocusBackToChangeToSelected) {
    const int buttons[] = {kSuggestButtonID, kMisspelledOptionsButtonID};
    for (int button : buttons) {
        SCOPED_TRACE(button);
        bool focused = false;
        DWORD from = 1, to = 0;
        std::string shown;
        presenter.OnDialog(kMisspelledDialogID)
            .Do([button](HWND dialog) { SetFocus(GetDlgItem(dialog, button)); })
            .Press(button)
            .Do([&](HWND dialog) {
                HWND field = GetDlgItem(dialog, kChangeToEditID);
                // SetFocus answers which window had the focus (the subset has no GetFocus).
                focused = SetFocus(field) == field;
                shown = ui::DescribeDialog(dialog).Control(kChangeToEditID)->text;
                SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                             reinterpret_cast<LPARAM>(&to));
            })
            .Press(kIgnoreButtonID);
        if (button == kMisspelledOptionsButtonID) presenter.OnDialog(kOptionsDialogID).Press(IDOK);
        EXPECT_EQ(Check("recieve"), VS_RESULT_IGNORED);
        EXPECT_TRUE(focused);
        EXPECT_EQ(shown, "receive");
        EXPECT_EQ(from, 0u);
        EXPECT_EQ(to, shown.size());
    }
}

// The list selects the suggestion that Change To spells exactly, or none, as the user types:
// never a word the field no longer holds, nor one that merely begins with the text.
TEST_F(MisspelledDialog, TheListFollowsWhatIsTypedIntoChangeTo) {
    const struct {
        const char* typed;
        int selection;
    } cases[] = {{"uniform", -1}, {"recipe", 1}, {"rec", -1}, {"Receive", -1}, {"receive", 0}};
    std::vector<int> selections;
    auto& script = presenter.OnDialog(kMisspelledDialogID);
    for (const auto& c : cases)
        script.Type(kChangeToEditID, c.typed).Do([&](HWND dialog) {
            selections.push_back(ui::DescribeDialog(dialog).Control(kSuggestionsListID)->selection);
        });
    script.Press(IDCANCEL);
    Check("recieve");
    std::vector<int> expected;
    for (const auto& c : cases) expected.push_back(c.selection);
    EXPECT_EQ(selections, expected);
    EXPECT_EQ(presenter.Dialogs()[0].failedSteps, 0);
}

TEST_F(MisspelledDialog, ChangeAllAnswersLaterWordsWithoutADialog) {
    // Change To already holds the first suggestion when the button is pressed, so "receive"
    // becomes the remembered replacement. Only one script is queued, and the count of one dialog
    // at the end shows that the second check did not ask again.
    presenter.OnDialog(kMisspelledDialogID).Press(kChangeAllButtonID);
    EXPECT_EQ(Check("recieve"), VS_RESULT_TEXT);
    EXPECT_EQ(text, "receive");
    EXPECT_EQ(Check("recieve"), VS_RESULT_TEXT);
    EXPECT_EQ(text, "receive");
    EXPECT_EQ(presenter.Dialogs().size(), 1u);
}

TEST_F(MisspelledDialog, IgnoreAllLeavesLaterWordsWithoutADialog) {
    presenter.OnDialog(kMisspelledDialogID).Press(kIgnoreAllButtonID);
    EXPECT_EQ(Check("recieve"), VS_RESULT_IGNORED);
    EXPECT_EQ(Check("recieve"), VS_RESULT_IGNORED);
    EXPECT_EQ(text, "recieve");
    EXPECT_EQ(presenter.Dialogs().size(), 1u);
    // Ignore All also changes the answer of VSIsWordCorrect, although Check goes on reporting the
    // word as ignored and not as a known one.
    EXPECT_EQ(VSIsWordCorrect(hvs, "recieve"), 1);
}

TEST_F(MisspelledDialog, AddWritesTheCustomDictionaryBeforeTheCallReturns) {
    presenter.OnDialog(kMisspelledDialogID).Press(kAddButtonID);
    EXPECT_EQ(Check("Tolven"), VS_RESULT_ADDED);
    // The file is read while the speller is still open, so the word cannot be waiting for shutdown
    // to be saved. The next check finds it known and gives the plain text result instead of the
    // added one.
    EXPECT_EQ(ReadBytes(dir.File("custom.vtc")), "Tolven\r\n");
    EXPECT_EQ(Check("Tolven"), VS_RESULT_TEXT);
    EXPECT_EQ(presenter.Dialogs().size(), 1u);
}

TEST_F(MisspelledDialog, SuggestListsSuggestionsForWhatTheUserTyped) {
    presenter.OnDialog(kMisspelledDialogID)
        .Type(kChangeToEditID, "lettr")
        .Press(kSuggestButtonID)
        .Do([](HWND dialog) {
            auto state = ui::DescribeDialog(dialog);
            // An ASSERT inside the lambda leaves only the lambda. The script still goes on to
            // press Change, so the dialog closes and the test does not hang on it.
            ASSERT_FALSE(state.Control(kSuggestionsListID)->items.empty());
            EXPECT_EQ(state.Control(kSuggestionsListID)->items[0], "letter");
            EXPECT_EQ(state.Control(kChangeToEditID)->text, "letter");
        })
        .Press(kChangeButtonID);
    EXPECT_EQ(Check("recieve"), VS_RESULT_TEXT);
    // Change takes what the field holds at that moment, so the result is "letter" although the
    // word checked was "recieve".
    EXPECT_EQ(text, "letter");
}

TEST_F(MisspelledDialog, OptionsOpensTheOptionsDialogOverIt) {
    VSSetSuggestionsLimit(hvs, 10);
    presenter.OnDialog(kMisspelledDialogID)
        .Press(kMisspelledOptionsButtonID)
        .Press(kIgnoreButtonID);
    presenter.OnDialog(kOptionsDialogID).Type(kLimitEditID, "3").Press(IDOK);
    EXPECT_EQ(Check("recieve"), VS_RESULT_IGNORED);
    ASSERT_EQ(presenter.Dialogs().size(), 2u);
    EXPECT_EQ(presenter.Dialogs()[1].request.templateId, kOptionsDialogID);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), 3);
}

TEST_F(MisspelledDialog, WithoutAutoSuggestTheListWaitsForSuggest) {
    VSEnableSpellOptions(hvs, VS_OPTIONS_DEFAULT & ~VS_OPT_AUTO_SUGGEST);
    presenter.OnDialog(kMisspelledDialogID).Press(kSuggestButtonID).Press(kChangeButtonID);
    EXPECT_EQ(Check("recieve"), VS_RESULT_TEXT);
    EXPECT_EQ(text, "receive");
    // This record shows the dialog as it was before the script's first step, hence the empty list
    // and the unchanged word, even though Suggest was pressed later.
    const auto& shown = presenter.Dialogs()[0].shown;
    EXPECT_TRUE(shown.Control(kSuggestionsListID)->items.empty());
    EXPECT_EQ(shown.Control(kChangeToEditID)->text, "recieve");
}

// A presenter that answers each dialog as it opens, before the dialog's message loop runs (as
// `tolven list` does), and records what the dialog held when it was closed.
class AnswersAsItOpens : public ui::Presenter {
  public:
    // The press ends the dialog before its loop delivers the message that would work out the
    // suggestions.
    void DialogOpened(const ui::DialogRequest& request) override {
        ui::user::PressButton(request.dialog, kIgnoreButtonID);
    }
    bool NextAction(HWND) override { return false; }
    // The controls still exist at this point, so their contents can be copied; the test reads the
    // copies after the dialogs are gone.
    void DialogClosed(HWND dialog, INT_PTR) override {
        closed.push_back(ui::DescribeDialog(dialog));
    }
    int ShowMessageBox(const ui::MessageBoxRequest&) override { return IDOK; }
    std::optional<std::string> ChooseOpenFile(const ui::OpenFileRequest&) override {
        return std::nullopt;
    }
    std::vector<ui::DialogState> closed;
};

TEST_F(MisspelledDialog, AnAnswerAsItOpensCostsNoSuggestions) {
    {
        AnswersAsItOpens answering;
        // Takes the place of the fixture's presenter until the block ends. It is declared after
        // answering and so is destroyed first, and the installed presenter never outlives its
        // object. After the block the fixture's presenter answers again.
        ui::ScopedPresenter over(answering);
        EXPECT_EQ(Check("recieve"), VS_RESULT_IGNORED);
        EXPECT_EQ(Check("lettr"), VS_RESULT_IGNORED);
        ASSERT_EQ(answering.closed.size(), 2u);
        for (const ui::DialogState& closed : answering.closed) {
            EXPECT_TRUE(closed.Control(kSuggestionsListID)->items.empty());
            // Without suggestions nothing has replaced the word in Change To, so both controls
            // must still hold the same text.
            EXPECT_EQ(closed.Control(kWordTextID)->text, closed.Control(kChangeToEditID)->text);
        }
    }
    // What those dialogs posted themselves went with them: a later dialog's loop delivers only
    // its own, and its user sees its suggestions.
    presenter.OnDialog(kMisspelledDialogID)
        .Do([](HWND dialog) {
            auto items = ui::DescribeDialog(dialog).Control(kSuggestionsListID)->items;
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items[0], "receive");
        })
        .Press(kIgnoreButtonID);
    EXPECT_EQ(Check("recieve"), VS_RESULT_IGNORED);
}

TEST_F(MisspelledDialog, WithoutAPresenterTheWordIsLeft) {
    // Takes away the presenter that the fixture installed. With nobody to answer, the check must
    // come back with its own result code and the word unchanged, and not wait for input.
    installed.reset();
    EXPECT_EQ(Check("recieve"), VS_RESULT_NO_DIALOG);
    EXPECT_EQ(text, "recieve");
}

using OptionsDialog = EngineInstanceTest;

TEST_F(OptionsDialog, ShowsACheckBoxPerOptionBitAndTheNumbers) {
    // Two bits are set and the rest are clear, so both states of a box are tested. The two numbers
    // differ, so that swapped fields would show.
    VSEnableSpellOptions(hvs, VS_OPT_IGNORE_CAPS | VS_OPT_SUGGEST_SOUND);
    VSSetSuggestionsLimit(hvs, 7);
    VSSetCacheSize(hvs, 321);
    presenter.OnDialog(kOptionsDialogID).Press(IDCANCEL);
    VSPopupOptions(hvs);
    ASSERT_EQ(presenter.Dialogs().size(), 1u);
    const auto& shown = presenter.Dialogs()[0].shown;
    // In the order of the check box ids: bits[i] belongs to the box kOptionCheckFirstID + i. The
    // loop runs to kOptionCheckCount, so a new check box needs its bit here too, or the loop reads
    // past the end of the array.
    const unsigned short bits[] = {
        VS_OPT_IGNORE_CAPS,   VS_OPT_IGNORE_MIXED,  VS_OPT_IGNORE_SINGLE, VS_OPT_SUGGEST_TYPING,
        VS_OPT_SUGGEST_SOUND, VS_OPT_SUGGEST_SPLIT, VS_OPT_IGNORE_CASE,   VS_OPT_AUTO_SUGGEST};
    for (int i = 0; i < kOptionCheckCount; ++i) {
        const auto* box = shown.Control(kOptionCheckFirstID + i);
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->check == BST_CHECKED,
                  (bits[i] & (VS_OPT_IGNORE_CAPS | VS_OPT_SUGGEST_SOUND)) != 0)
            << box->text;
    }
    EXPECT_EQ(shown.Control(kLimitEditID)->text, "7");
    EXPECT_EQ(shown.Control(kCacheEditID)->text, "321");
}

TEST_F(OptionsDialog, OkAppliesAndCancelDoesNot) {
    VSEnableSpellOptions(hvs, VS_OPTIONS_DEFAULT);
    VSSetSuggestionsLimit(hvs, 10);
    VSSetCacheSize(hvs, 64);
    // The same edits are made twice, first with Cancel and then with OK. Cancel comes first so
    // that the checks after it compare against the values set above, and the second run starts
    // from them as well.
    presenter.OnDialog(kOptionsDialogID)
        .Check(kOptionIgnoreCapsID, false)
        .Check(kOptionIgnoreCaseID, true)
        .Type(kLimitEditID, "5")
        .Type(kCacheEditID, "2000")
        .Press(IDCANCEL);
    VSPopupOptions(hvs);
    EXPECT_EQ(VSGetSpellOptions(hvs), VS_OPTIONS_DEFAULT);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), 10);
    EXPECT_EQ(VSGetCacheSize(hvs), 64);

    presenter.OnDialog(kOptionsDialogID)
        .Check(kOptionIgnoreCapsID, false)
        .Check(kOptionIgnoreCaseID, true)
        .Type(kLimitEditID, "5")
        .Type(kCacheEditID, "2000")
        .Press(IDOK);
    VSPopupOptions(hvs);
    EXPECT_EQ(VSGetSpellOptions(hvs),
              (VS_OPTIONS_DEFAULT & ~VS_OPT_IGNORE_CAPS) | VS_OPT_IGNORE_CASE);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), 5);
    EXPECT_EQ(VSGetCacheSize(hvs), 2000);
}

// The suggestions limit takes digits only and says its range; a number outside it is refused
// with a message and the dialog stays open until the user gives one inside it.
TEST_F(OptionsDialog, TheSuggestionsLimitSaysItsRangeAndRefusesOthers) {
    VSSetSuggestionsLimit(hvs, 10);
    ui::DialogState shown;
    // 0 and 101 lie just outside the range and 100 is its upper end. "x7" is there because
    // ES_NUMBER only filters typed keys: text set another way can still hold letters, so OK must
    // check it too. Three refusals give three messages.
    presenter.OnDialog(kOptionsDialogID)
        .Do([&](HWND dialog) { shown = ui::DescribeDialog(dialog); })
        .Type(kLimitEditID, "0")
        .Press(IDOK)
        .Type(kLimitEditID, "101")
        .Press(IDOK)
        .Type(kLimitEditID, "x7")
        .Press(IDOK)
        .Type(kLimitEditID, "100")
        .Press(IDOK);
    VSPopupOptions(hvs);
    EXPECT_NE(shown.Control(kLimitEditID)->style & ES_NUMBER, 0u);
    ASSERT_NE(shown.Control(kLimitRangeID), nullptr);
    EXPECT_EQ(shown.Control(kLimitRangeID)->text, "(1 to 100)");
    ASSERT_EQ(presenter.MessageBoxes().size(), 3u);
    for (const auto& box : presenter.MessageBoxes()) {
        EXPECT_EQ(box.text, "The suggestions limit must be a number from 1 to 100.");
        EXPECT_EQ(box.caption, "Spelling Options");
        EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    }
    // All the steps go to one dialog. Had a refused OK closed it, the later steps would have had
    // nothing to act on.
    EXPECT_EQ(presenter.Dialogs()[0].failedSteps, 0);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), 100);
}

TEST_F(OptionsDialog, KeepsBitsWithoutACheckBoxAndNumbersThatAreNoNumbers) {
    // 0x8000 stands for a bit that no check box shows. OK must merge the boxes into the current
    // options; building the value from the boxes alone would lose it.
    VSEnableSpellOptions(hvs, 0x8000 | VS_OPT_IGNORE_CAPS);
    VSSetSuggestionsLimit(hvs, 10);
    presenter.OnDialog(kOptionsDialogID).Type(kLimitEditID, "").Type(kCacheEditID, "").Press(IDOK);
    VSPopupOptions(hvs);
    EXPECT_EQ(VSGetSpellOptions(hvs), 0x8000 | VS_OPT_IGNORE_CAPS);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), 10);
}

}  // namespace
