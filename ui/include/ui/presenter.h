// ui/presenter.h: native-only. Who shows a modal dialog, a message box or a file chooser: the
// presenter that the host installed. It reads the dialog through DescribeDialog and acts on it
// only through the user-level actions of ui::user, as a person at the screen would.
//
// Usage (a test; see scripted_presenter.h for the scripted presenter itself):
//
//     ui::ScriptedPresenter presenter;
//     presenter.OnDialog("Spell Check Settings").Type(102, "C:\\DICT\\X.VTD").Press(IDOK);
//     ui::ScopedPresenter installed(presenter);      // restores the previous one
//     ems_plugin_config(nullptr, nullptr);           // runs DialogBoxParamA
//     EXPECT_EQ(presenter.Dialogs()[0].shown.Control(101)->text, "...");
#pragma once

#include <windows.h>
#include <winapi/modal_ui.h>

#include <string>
#include <vector>

namespace ui {

// One control of a dialog as the user sees it.
struct ControlState {
    HWND hwnd = nullptr;
    std::string className;  // "Button", "Edit", "Static", "ListBox", or a registered class
    int id = 0;             // the 16-bit id of the template, zero-extended (0xFFFF stays 65535)
    std::string text;       // the window text (an edit's contents, a button's label)
    DWORD style = 0;
    RECT rect{};                     // position and size in dialog units, as in the template
    std::vector<std::string> items;  // a list box's items, in order
    int selection = -1;              // a list box's selected item, -1 for none
    UINT check = BST_UNCHECKED;      // a check box's state
    bool enabled = true;
    bool visible = true;
};

// A dialog window and its controls in creation (template, tab) order.
struct DialogState {
    HWND hwnd = nullptr;
    std::string caption;
    DWORD style = 0;
    std::vector<ControlState> controls;

    // The control with this id (0xFFFF for -1), or null.
    const ControlState* Control(int id) const;
};

// Reads what a dialog shows now. Gives an empty state (null hwnd) for a window that is not.
DialogState DescribeDialog(HWND dialog);

using winapi::DialogRequest;
using winapi::MessageBoxRequest;
using winapi::OpenFileRequest;

// Who shows modal dialogs, message boxes and file choosers: the ModalUi that winapi/ calls,
// installed through SetPresenter (see winapi/modal_ui.h for the order of the calls).
class Presenter : public winapi::ModalUi {};

// Installs `presenter` as winapi's ModalUi (null: none, so DialogBoxParamA fails with -1 and
// MessageBoxA with 0) and returns the one installed before. The presenter must outlive its
// installation.
Presenter* SetPresenter(Presenter* presenter);
Presenter* CurrentPresenter();

// Installs a presenter for the scope's lifetime and then puts back the previous one.
class ScopedPresenter {
  public:
    explicit ScopedPresenter(Presenter& presenter) : previous_(SetPresenter(&presenter)) {}
    ~ScopedPresenter() { SetPresenter(previous_); }
    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;

  private:
    Presenter* previous_;
};

// User-level actions on a dialog, as a person would do them. Each returns false, changing
// nothing, when the control is missing, disabled or of the wrong kind.
namespace user {
// Replaces the text of edit control `id` as selecting all and typing would; EN_CHANGE follows.
bool TypeText(HWND dialog, int id, const std::string& text);
// Clicks check box `id` when its state is not `checked` already (BN_CLICKED to the dialog).
bool SetCheck(HWND dialog, int id, bool checked);
// Selects item `index` of list box `id` by a click: LBN_SELCHANGE with LBS_NOTIFY.
bool PickListItem(HWND dialog, int id, int index);
// Double-clicks item `index`: LBN_SELCHANGE, then LBN_DBLCLK, with LBS_NOTIFY.
bool DoubleClickListItem(HWND dialog, int id, int index);
// Clicks button `id` (WM_COMMAND with BN_CLICKED; an auto check box toggles first).
bool PressButton(HWND dialog, int id);
// The Enter key: the default push button (the dialog's DM_GETDEFID answer, else the
// BS_DEFPUSHBUTTON one, else IDOK).
bool PressEnter(HWND dialog);
// The Escape key: IDCANCEL, unless a Cancel button is there and disabled.
bool PressEscape(HWND dialog);
// The caption's Close button: WM_SYSCOMMAND SC_CLOSE, which a dialog turns into IDCANCEL.
bool Close(HWND dialog);
// The id that Enter presses in this dialog.
int DefaultButtonId(HWND dialog);
}  // namespace user

}  // namespace ui
