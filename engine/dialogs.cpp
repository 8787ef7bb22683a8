// dialogs.cpp: the dialog procedures of the misspelled-word and options dialogs, and the
// module handle through which their templates are found.
#include "dialogs.h"

#include <optional>
#include <string>
#include <string_view>

#include "dialog_placement.h"
#include "vspell_res.h"

namespace vspell {
namespace {

constexpr int kTextBuffer = 512;  // the longest word handed to the engine, and its terminator

// Posted by the misspelled-word dialog to itself from WM_INITDIALOG: the suggestions are worked
// out once the dialog runs its message loop, before it is first drawn and before the user can
// act. A dialog answered as it opens (before its loop) never works them out.
constexpr UINT kShowSuggestionsMessage = WM_APP + 1;

// Where the word is when its dialog is asked for: the window that has the focus and the caret,
// noted before the dialog is made (making a modal dialog disables its owner, which takes the
// focus and the caret from the editor).
struct WordSpot {
    HWND focus = nullptr;
    HWND caretWindow = nullptr;
    RECT caret{};  // in caretWindow's client coordinates
};

// What the misspelled-word dialog works on; lives on the caller's stack, reached via DWLP_USER.
struct MisspelledState {
    Speller* speller;
    const std::string& word;
    Decision decision;
    WordSpot spot;
};

// What the options dialog works on.
struct OptionsState {
    Speller* speller;
};

template <class State>
State* StateOf(HWND dialog) {
    return reinterpret_cast<State*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The text of control `id` as far as `buf` holds it (with its terminator).
std::string_view ReadItem(HWND dialog, int id, char (&buf)[kTextBuffer]) {
    return {buf, GetDlgItemTextA(dialog, id, buf, static_cast<int>(sizeof buf))};
}

std::string ItemText(HWND dialog, int id) {
    char buf[kTextBuffer];
    return std::string(ReadItem(dialog, id, buf));
}

// Selects the suggestion that Change To spells, letter for letter, or none, so that the list
// never names another word than the field. Only the exact word: one that merely begins with
// what is typed so far would be highlighted as the choice while the field says another word.
void SelectSuggestionOfChangeTo(HWND dialog) {
    char shown[kTextBuffer];
    const std::string_view field = ReadItem(dialog, kChangeToEditID, shown);
    const LRESULT count = SendDlgItemMessageA(dialog, kSuggestionsListID, LB_GETCOUNT, 0, 0);
    WPARAM selected = static_cast<WPARAM>(-1);
    for (LRESULT i = 0; i < count; ++i) {
        const auto index = static_cast<WPARAM>(i);
        LRESULT length = SendDlgItemMessageA(dialog, kSuggestionsListID, LB_GETTEXTLEN, index, 0);
        if (length < 0 || static_cast<size_t>(length) != field.size()) continue;
        char item[kTextBuffer] = {};
        SendDlgItemMessageA(dialog, kSuggestionsListID, LB_GETTEXT, index,
                            reinterpret_cast<LPARAM>(item));
        if (field == item) {
            selected = index;
            break;
        }
    }
    SendDlgItemMessageA(dialog, kSuggestionsListID, LB_SETCURSEL, selected, 0);
}

// Fills the suggestions list for `word`, which stands after the word before it in the check.
// When `fillChangeTo`, Change To takes the first suggestion (the word itself when there is
// none); otherwise it keeps its text. Either way the list then selects what the field spells.
void ShowSuggestions(HWND dialog, const Speller& speller, const std::string& word,
                     bool fillChangeTo) {
    SendDlgItemMessageA(dialog, kSuggestionsListID, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> list = speller.SuggestionsInCheck(word);
    for (const auto& s : list)
        SendDlgItemMessageA(dialog, kSuggestionsListID, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(s.c_str()));
    if (fillChangeTo)
        SetDlgItemTextA(dialog, kChangeToEditID, list.empty() ? word.c_str() : list[0].c_str());
    SelectSuggestionOfChangeTo(dialog);
}

// Enter changes the word once Change To holds something else than the word, and ignores it
// while it holds the word itself.
void UpdateDefaultButton(HWND dialog, const std::string& word) {
    char buf[kTextBuffer];
    bool changed = ReadItem(dialog, kChangeToEditID, buf) != word;
    SendMessageA(dialog, DM_SETDEFID, changed ? kChangeButtonID : kIgnoreButtonID, 0);
}

std::string SelectedSuggestion(HWND dialog) {
    LRESULT index = SendDlgItemMessageA(dialog, kSuggestionsListID, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return {};
    LRESULT length = SendDlgItemMessageA(dialog, kSuggestionsListID, LB_GETTEXTLEN,
                                         static_cast<WPARAM>(index), 0);
    if (length < 0 || length >= kTextBuffer) return {};
    char buf[kTextBuffer] = {};
    SendDlgItemMessageA(dialog, kSuggestionsListID, LB_GETTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(buf));
    return buf;
}

#ifdef _WIN32
// The position of character `index` in `editor`'s client area: a rich-edit control fills a
// POINTL (its own form of EM_POSFROMCHAR), an edit control returns the point packed in its
// result. False for another kind of window, or a position the control does not give.
bool CharPosition(HWND editor, bool richEdit, DWORD index, POINT& at) {
    if (richEdit) {
        POINTL point{-1, -1};
        SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), index);
        at = {point.x, point.y};
        return point.x != -1 || point.y != -1;
    }
    LRESULT packed = SendMessageA(editor, EM_POSFROMCHAR, index, 0);
    if (packed == -1) return false;
    at = {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
    return true;
}

// The focus and caret of this thread.
WordSpot NoteWordSpot() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &info)) return {};
    return {info.hwndFocus, info.hwndCaret, info.rcCaret};
}

// The height of a line of `editor`: the caret's where the editor has it, else its font's.
LONG LineHeight(HWND editor, const WordSpot& spot) {
    if (spot.caretWindow == editor && spot.caret.bottom > spot.caret.top)
        return spot.caret.bottom - spot.caret.top;
    TEXTMETRICA metrics{};
    HDC dc = GetDC(editor);
    if (dc == nullptr) return 16;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(editor, WM_GETFONT, 0, 0));
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    bool measured = GetTextMetricsA(dc, &metrics) != FALSE;
    if (old != nullptr) SelectObject(dc, old);
    ReleaseDC(editor, dc);
    return measured && metrics.tmHeight > 0 ? metrics.tmHeight + metrics.tmExternalLeading : 16;
}

// The screen rectangle of the selection in the window that has the focus, an edit or rich-edit
// control: from its first character's top left to its end on the line's bottom (to the window's
// right edge when it runs onto another line). False when the focus window is no such control or
// has no selection: rich-edit controls hide their caret while a selection is shown, and leave it
// where it was, so the caret says nothing of where the word is.
bool SelectionRect(const WordSpot& spot, RECT& rect) {
    HWND editor = spot.focus;
    if (editor == nullptr) return false;
    char name[64] = {};
    GetClassNameA(editor, name, sizeof name);
    const bool richEdit = _strnicmp(name, "RichEdit", 8) == 0;
    if (!richEdit && lstrcmpiA(name, "Edit") != 0) return false;
    DWORD first = 0, last = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                 reinterpret_cast<LPARAM>(&last));
    if (first == last) return false;
    POINT from{}, to{};
    if (!CharPosition(editor, richEdit, first, from)) return false;
    const LONG height = LineHeight(editor, spot);
    RECT client{};
    GetClientRect(editor, &client);
    rect = {from.x, from.y, from.x, from.y + height};
    if (CharPosition(editor, richEdit, last, to) && to.y == from.y && to.x > from.x)
        rect.right = to.x;
    else if (CharPosition(editor, richEdit, last, to) && to.y > from.y)
        rect = {from.x, from.y, client.right, to.y + height};
    MapWindowPoints(editor, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

// Moves the misspelled-word dialog off the word it asks about: the selection in the window that
// had the focus, or where there is none the GUI thread's caret, within the work area of the
// word's monitor (PlaceBesideWord says where). With neither a selection nor a caret the dialog
// stays centred as its template places it.
void MoveBesideWord(HWND dialog, const WordSpot& spot) {
    RECT word{};
    if (!SelectionRect(spot, word)) {
        if (spot.caretWindow == nullptr || !IsWindow(spot.caretWindow)) return;
        word = spot.caret;
        MapWindowPoints(spot.caretWindow, nullptr, reinterpret_cast<POINT*>(&word), 2);
    }
    RECT work{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromRect(&word, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    else if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return;
    RECT box{};
    if (!GetWindowRect(dialog, &box)) return;
    const RECT placed = PlaceBesideWord(word, box.right - box.left, box.bottom - box.top, work);
    SetWindowPos(dialog, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Keys typed before the misspelled-word dialog has been on screen for kReadingTime do not
// answer it: no one reads a word that fast, so such a key was meant for what came before (a
// second Enter on the menu command, say). The dialog keeps the time it opened as a property,
// which a message filter of its modal loop compares with each key's time.
constexpr char kOpenedAtProp[] = "VSpellOpenedAt";
constexpr DWORD kReadingTime = 250;  // milliseconds

void MarkOpened(HWND dialog) {
    SetPropA(dialog, kOpenedAtProp,
             reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(GetTickCount() | 1)));
}

void ForgetOpened(HWND dialog) {
    RemovePropA(dialog, kOpenedAtProp);
}

LRESULT CALLBACK EarlyKeyFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg != nullptr && msg->message >= WM_KEYFIRST &&
        msg->message <= WM_KEYLAST) {
        HWND dialog = GetAncestor(msg->hwnd, GA_ROOT);
        auto opened = static_cast<DWORD>(
            reinterpret_cast<ULONG_PTR>(dialog ? GetPropA(dialog, kOpenedAtProp) : nullptr));
        if (opened != 0 && static_cast<LONG>(msg->time - opened) < static_cast<LONG>(kReadingTime))
            return TRUE;  // dropped
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The message filter for the length of one misspelled-word dialog.
class EarlyKeyGuard {
  public:
    EarlyKeyGuard()
        : hook_(SetWindowsHookExA(WH_MSGFILTER, EarlyKeyFilter, nullptr, GetCurrentThreadId())) {}
    ~EarlyKeyGuard() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    }
    EarlyKeyGuard(const EarlyKeyGuard&) = delete;
    EarlyKeyGuard& operator=(const EarlyKeyGuard&) = delete;

  private:
    HHOOK hook_;
};
#else
// The native subset has no screen to place a window on: the dialog stays where it opens. Its
// presenters hand the dialog only the user's actions taken once it is shown.
WordSpot NoteWordSpot() {
    return {};
}
void MoveBesideWord(HWND, const WordSpot&) {}
void MarkOpened(HWND) {}
void ForgetOpened(HWND) {}
struct EarlyKeyGuard {};
#endif

// Puts the focus in Change To with its whole text selected, as the dialog manager does for an
// edit that it gives the focus: a typed word then takes the place of the one shown.
void FocusChangeTo(HWND dialog) {
    HWND field = GetDlgItem(dialog, kChangeToEditID);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
}

// After a step that answers nothing (Suggest, Options): the focus leaves the button that was
// pressed for Change To, selected, and Enter is again Change's or Ignore's. Left on the button,
// the next letter typed would be taken for a button's access key.
void ReturnToChangeTo(HWND dialog, const std::string& word) {
    if (!IsWindow(dialog)) return;
    FocusChangeTo(dialog);
    UpdateDefaultButton(dialog, word);
}

void Finish(HWND dialog, MisspelledState& state, Decision::Action action, std::string text = {}) {
    state.decision.action = action;
    state.decision.text = std::move(text);
    EndDialog(dialog, action == Decision::Cancel ? IDCANCEL : IDOK);
}

INT_PTR CALLBACK MisspelledProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto& state = *reinterpret_cast<MisspelledState*>(lParam);
        SetWindowTextA(dialog, state.speller->Title().c_str());
        SetDlgItemTextA(dialog, kWordTextID, state.word.c_str());
        SetDlgItemTextA(dialog, kChangeToEditID, state.word.c_str());
        MoveBesideWord(dialog, state.spot);
        MarkOpened(dialog);
        FocusChangeTo(dialog);
        if (state.speller->Options() & VS_OPT_AUTO_SUGGEST)
            PostMessageA(dialog, kShowSuggestionsMessage, 0, 0);
        return FALSE;  // the focus is set
    }
    if (message == kShowSuggestionsMessage) {
        if (MisspelledState* state = StateOf<MisspelledState>(dialog)) {
            ShowSuggestions(dialog, *state->speller, state->word, true);
            // Before any input: Change To still has the focus it opened with.
            SendDlgItemMessageA(dialog, kChangeToEditID, EM_SETSEL, 0, -1);
        }
        return TRUE;
    }
    if (message == WM_DESTROY) {
        ForgetOpened(dialog);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    MisspelledState* state = StateOf<MisspelledState>(dialog);
    if (!state) return TRUE;
    switch (LOWORD(wParam)) {
        case kIgnoreButtonID:
            Finish(dialog, *state, Decision::Ignore);
            break;
        case kIgnoreAllButtonID:
            Finish(dialog, *state, Decision::IgnoreAll);
            break;
        case kAddButtonID:
            Finish(dialog, *state, Decision::Add);
            break;
        case IDCANCEL:
            Finish(dialog, *state, Decision::Cancel);
            break;
        case kChangeButtonID:
            Finish(dialog, *state, Decision::Change, ItemText(dialog, kChangeToEditID));
            break;
        case kChangeAllButtonID:
            Finish(dialog, *state, Decision::ChangeAll, ItemText(dialog, kChangeToEditID));
            break;
        case kSuggestButtonID: {
            std::string typed = ItemText(dialog, kChangeToEditID);
            if (typed.empty()) typed = state->word;
            ShowSuggestions(dialog, *state->speller, typed, !state->speller->IsCorrect(typed));
            ReturnToChangeTo(dialog, state->word);
            break;
        }
        case kMisspelledOptionsButtonID:
            RunOptionsDialog(dialog, *state->speller);
            ReturnToChangeTo(dialog, state->word);
            break;
        case kChangeToEditID:
            if (HIWORD(wParam) == EN_CHANGE) {
                SelectSuggestionOfChangeTo(dialog);
                UpdateDefaultButton(dialog, state->word);
            }
            break;
        case kSuggestionsListID:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                std::string picked = SelectedSuggestion(dialog);
                if (!picked.empty()) SetDlgItemTextA(dialog, kChangeToEditID, picked.c_str());
                UpdateDefaultButton(dialog, state->word);
            } else if (HIWORD(wParam) == LBN_DBLCLK) {
                std::string picked = SelectedSuggestion(dialog);
                if (!picked.empty()) Finish(dialog, *state, Decision::Change, picked);
            }
            break;
        default:
            break;
    }
    return TRUE;
}

const unsigned short kOptionBits[kOptionCheckCount] = {
    VS_OPT_IGNORE_CAPS,   VS_OPT_IGNORE_MIXED,  VS_OPT_IGNORE_SINGLE, VS_OPT_SUGGEST_TYPING,
    VS_OPT_SUGGEST_SOUND, VS_OPT_SUGGEST_SPLIT, VS_OPT_IGNORE_CASE,   VS_OPT_AUTO_SUGGEST};

// The limits the options dialog takes for the suggestions limit, as the user reads them.
std::string LimitRangeText() {
    return "(1 to " + std::to_string(VS_MAX_SUGGESTIONS_LIMIT) + ")";
}

// The suggestions limit typed in the options dialog: nothing when the field is empty (the limit
// stays as it is); false when the text is no number from 1 to VS_MAX_SUGGESTIONS_LIMIT.
bool ReadLimit(HWND dialog, std::optional<unsigned short>& limit) {
    if (ItemText(dialog, kLimitEditID).empty()) return true;
    BOOL ok = FALSE;
    UINT value = GetDlgItemInt(dialog, kLimitEditID, &ok, FALSE);
    if (!ok || value < 1 || value > VS_MAX_SUGGESTIONS_LIMIT) return false;
    limit = static_cast<unsigned short>(value);
    return true;
}

// Tells the user the limit's range and puts them back in the field with its text selected.
void RefuseLimit(HWND dialog) {
    std::string text = "The suggestions limit must be a number from 1 to " +
                       std::to_string(VS_MAX_SUGGESTIONS_LIMIT) + ".";
    MessageBoxA(dialog, text.c_str(), "Spelling Options", MB_OK | MB_ICONWARNING);
    HWND field = GetDlgItem(dialog, kLimitEditID);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const Speller& speller = *reinterpret_cast<OptionsState*>(lParam)->speller;
        for (int i = 0; i < kOptionCheckCount; ++i)
            CheckDlgButton(dialog, kOptionCheckFirstID + i,
                           (speller.Options() & kOptionBits[i]) ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemInt(dialog, kLimitEditID, speller.SuggestionsLimit(), FALSE);
        SetDlgItemTextA(dialog, kLimitRangeID, LimitRangeText().c_str());
        SetDlgItemInt(dialog, kCacheEditID, speller.CacheSize(), FALSE);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    OptionsState* state = StateOf<OptionsState>(dialog);
    if (!state) return TRUE;
    if (LOWORD(wParam) == IDOK) {
        Speller& speller = *state->speller;
        std::optional<unsigned short> limit;
        if (!ReadLimit(dialog, limit)) {
            RefuseLimit(dialog);
            return TRUE;
        }
        // Bits without a check box are kept as they are.
        unsigned short options = speller.Options();
        for (int i = 0; i < kOptionCheckCount; ++i) {
            options = static_cast<unsigned short>(options & ~kOptionBits[i]);
            if (IsDlgButtonChecked(dialog, kOptionCheckFirstID + i) == BST_CHECKED)
                options = static_cast<unsigned short>(options | kOptionBits[i]);
        }
        speller.SetOptions(options);
        if (limit) speller.SetSuggestionsLimit(*limit);
        BOOL ok = FALSE;
        UINT cache = GetDlgItemInt(dialog, kCacheEditID, &ok, FALSE);
        if (ok) speller.SetCacheSize(static_cast<unsigned short>(cache > 0xffff ? 0xffff : cache));
        EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

// A dialog procedure that ends its dialog with -1 (could not be shown through) when the inner
// one throws, so that no exception unwinds through the system's frames.
template <DLGPROC Proc>
INT_PTR CALLBACK Guarded(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return Proc(dialog, message, wParam, lParam);
    } catch (...) {
        EndDialog(dialog, -1);
        return TRUE;
    }
}

}  // namespace

HINSTANCE EngineModule() {
    // The module holding this code: found once, since it stays loaded while its code runs.
    static const HINSTANCE module = [] {
        HMODULE found = nullptr;
        GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&EngineModule), &found);
        return found;
    }();
    return module;
}

INT_PTR RunOptionsDialog(HWND owner, Speller& speller) {
    OptionsState state{&speller};
    return DialogBoxParamA(EngineModule(), MAKEINTRESOURCEA(kOptionsDialogID), owner,
                           Guarded<OptionsProc>, reinterpret_cast<LPARAM>(&state));
}

namespace {

// Drops the keyboard and mouse input that waits in this thread's queue: keys pressed while a
// long text was being scanned belong to no dialog, and must not answer the one that opens
// next. The native subset has no input queue (its presenter hands each action to the dialog).
void DiscardWaitingInput() {
#ifdef _WIN32
    MSG waiting;
    while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (PeekMessageA(&waiting, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
#endif
}

}  // namespace

Decision DialogPrompter::Ask(Speller& speller, const std::string& word) {
    MisspelledState state{&speller, word, {}, NoteWordSpot()};
    DiscardWaitingInput();
    [[maybe_unused]] EarlyKeyGuard guard;
    INT_PTR result =
        DialogBoxParamA(EngineModule(), MAKEINTRESOURCEA(kMisspelledDialogID), GetActiveWindow(),
                        Guarded<MisspelledProc>, reinterpret_cast<LPARAM>(&state));
    if (result == -1 || result == 0) return {Decision::Failed, {}};
    // Closed from the caption or by Escape without a button of ours: the user cancelled.
    if (result == IDCANCEL) return {Decision::Cancel, {}};
    return state.decision;
}

void DialogPrompter::Tell(const std::string& caption, const std::string& text) {
    MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace vspell
