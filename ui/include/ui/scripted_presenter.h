// ui/scripted_presenter.h: native-only. The presenter of the tests: a script of user
// actions for each opening of a dialog (found by caption or template id), queued answers for
// message boxes and file choosers, and a record of everything that was shown.
//
//     ui::ScriptedPresenter presenter;
//     presenter.OnDialog("Spell Check Settings").Press(105).Type(101, "").Enter();
//     presenter.OnDialog(2).Escape();                     // the About box opened by 105
//     ui::ScopedPresenter installed(presenter);
//     ...
//     presenter.Dialogs()[1].shown.caption == "About", presenter.Dialogs()[1].result == 0
//
// A dialog without a script (or whose script has run out) is cancelled, as at the end of input.
#pragma once

#include <ui/presenter.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

// The steps for one opening of a dialog, carried out in order, one per NextAction.
class DialogScript {
  public:
    DialogScript& Type(int id, std::string text);
    DialogScript& Check(int id, bool checked = true);
    DialogScript& Pick(int id, int index);
    DialogScript& DoubleClick(int id, int index);
    DialogScript& Press(int id);
    DialogScript& Enter();
    DialogScript& Escape();
    DialogScript& Close();
    // Any other action, or a look at the dialog halfway through the script.
    DialogScript& Do(std::function<void(HWND dialog)> action);

  private:
    friend class ScriptedPresenter;
    std::vector<std::function<bool(HWND)>> steps_;
};

struct DialogRecord {
    DialogRequest request;
    DialogState shown;           // what the dialog showed when it opened
    DialogState last;            // what it showed when it was ended
    INT_PTR result = 0;          // what EndDialog was given
    bool ranOutOfInput = false;  // cancelled because the script had no more steps
    int failedSteps = 0;         // steps whose action could not be done (missing control, ...)
};

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT style = 0;
    int answer = 0;
};

class ScriptedPresenter : public Presenter {
  public:
    // A script for the next opening of the dialog with this caption (or built from the template
    // of this name, in any case), or built from this template id; each call adds one more
    // opening, taken in order.
    DialogScript& OnDialog(const std::string& caption);
    DialogScript& OnDialog(int templateId);
    // The answer of the next message box (queued); IDOK once the queue is empty.
    void AnswerMessageBox(int answer);
    // The path the next file chooser returns, or its cancelling (queued); cancel once empty.
    void AnswerOpenFile(std::string path);
    void CancelOpenFile();

    // Every dialog opened, in the order of opening.
    const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
    // Every message box, in order.
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    // Every file chooser's request, in order.
    const std::vector<OpenFileRequest>& OpenFileRequests() const { return openFileRequests_; }

    void DialogOpened(const DialogRequest& request) override;
    bool NextAction(HWND dialog) override;
    void DialogClosed(HWND dialog, INT_PTR result) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override;

  private:
    struct Entry {
        std::variant<std::string, int> key;
        DialogScript script;
        bool taken = false;
    };
    struct Open {
        HWND dialog;
        size_t record;
        DialogScript* script;  // null: no script
        size_t next = 0;
    };
    Open* Find(HWND dialog);

    std::deque<Entry> scripts_;  // a deque keeps the references that OnDialog gave out valid
    std::vector<Open> open_;     // the open dialogs, innermost last
    std::vector<DialogRecord> dialogs_;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::deque<int> messageBoxAnswers_;
    std::deque<std::optional<std::string>> openFileAnswers_;
    std::vector<OpenFileRequest> openFileRequests_;
};

}  // namespace ui
