// presenter_scripted.cpp: the scripted presenter: carries out each dialog's script one step per
// action, answers message boxes and file choosers from their queues, and records what every
// dialog and message box showed.
#include <strings.h>
#include <ui/scripted_presenter.h>

namespace ui {

// Only queues the action: the closure keeps its own copy of the arguments and touches no window
// until NextAction runs it with the dialog's handle. The bool it returns is the step's success,
// which NextAction counts. Returning *this is what lets the calls chain.
DialogScript& DialogScript::Type(int id, std::string text) {
    steps_.push_back([id, text = std::move(text)](HWND d) { return user::TypeText(d, id, text); });
    return *this;
}

DialogScript& DialogScript::Check(int id, bool checked) {
    steps_.push_back([id, checked](HWND d) { return user::SetCheck(d, id, checked); });
    return *this;
}

DialogScript& DialogScript::Pick(int id, int index) {
    steps_.push_back([id, index](HWND d) { return user::PickListItem(d, id, index); });
    return *this;
}

DialogScript& DialogScript::DoubleClick(int id, int index) {
    steps_.push_back([id, index](HWND d) { return user::DoubleClickListItem(d, id, index); });
    return *this;
}

DialogScript& DialogScript::Press(int id) {
    steps_.push_back([id](HWND d) { return user::PressButton(d, id); });
    return *this;
}

DialogScript& DialogScript::Enter() {
    steps_.push_back([](HWND d) { return user::PressEnter(d); });
    return *this;
}

DialogScript& DialogScript::Escape() {
    steps_.push_back([](HWND d) { return user::PressEscape(d); });
    return *this;
}

DialogScript& DialogScript::Close() {
    steps_.push_back([](HWND d) { return user::Close(d); });
    return *this;
}

// The action has no result, so its step reports success every time and never adds to failedSteps.
DialogScript& DialogScript::Do(std::function<void(HWND dialog)> action) {
    steps_.push_back([action = std::move(action)](HWND d) {
        action(d);
        return true;
    });
    return *this;
}

// The entry starts untaken and goes to the back of the queue, so two calls with the same caption
// serve the first and the second opening.
DialogScript& ScriptedPresenter::OnDialog(const std::string& caption) {
    scripts_.push_back(Entry{caption, {}, false});
    return scripts_.back().script;
}

DialogScript& ScriptedPresenter::OnDialog(int templateId) {
    scripts_.push_back(Entry{templateId, {}, false});
    return scripts_.back().script;
}

void ScriptedPresenter::AnswerMessageBox(int answer) {
    messageBoxAnswers_.push_back(answer);
}

void ScriptedPresenter::AnswerOpenFile(std::string path) {
    openFileAnswers_.push_back(std::move(path));
}

void ScriptedPresenter::CancelOpenFile() {
    openFileAnswers_.push_back(std::nullopt);
}

// Searches from the innermost dialog outwards. The pointer leads into the vector open_, so it must
// not be used after a dialog has opened or closed.
ScriptedPresenter::Open* ScriptedPresenter::Find(HWND dialog) {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (it->dialog == dialog) return &*it;
    return nullptr;
}

void ScriptedPresenter::DialogOpened(const DialogRequest& request) {
    DialogRecord record;
    record.request = request;
    record.shown = DescribeDialog(request.dialog);
    DialogScript* script = nullptr;
    // The first untaken entry that matches wins, whatever kind of key it has. With
    // OnDialog("About") and then OnDialog(2), a dialog captioned About from template 2 takes the
    // first entry, and its next opening takes the second.
    for (Entry& entry : scripts_) {
        if (entry.taken) continue;
        const auto* caption = std::get_if<std::string>(&entry.key);
        const auto* id = std::get_if<int>(&entry.key);
        // The template name is compared without regard to case, the caption exactly. A request
        // without a template name can match only by caption or id.
        bool byName = caption && !request.templateName.empty() &&
                      strcasecmp(caption->c_str(), request.templateName.c_str()) == 0;
        if ((caption && *caption == record.shown.caption) || byName ||
            (id && *id == request.templateId)) {
            entry.taken = true;
            script = &entry.script;
            break;
        }
    }
    dialogs_.push_back(std::move(record));
    // The record is kept as an index, because dialogs_ may move its elements when a later dialog
    // is added.
    open_.push_back(Open{request.dialog, dialogs_.size() - 1, script, 0});
}

bool ScriptedPresenter::NextAction(HWND dialog) {
    Open* open = Find(dialog);
    if (!open) return false;
    if (!open->script || open->next >= open->script->steps_.size()) {
        dialogs_[open->record].ranOutOfInput = true;
        return false;
    }
    // A step may open a nested dialog, which changes open_ and dialogs_: copy what is needed.
    size_t record = open->record;
    // The step counter moves on before the step runs, as `open` may no longer be valid afterwards.
    // A step that fails is therefore not tried again; the script goes on with the next one.
    std::function<bool(HWND)> step = open->script->steps_[open->next++];
    if (!step(dialog)) ++dialogs_[record].failedSteps;
    return true;
}

void ScriptedPresenter::DialogClosed(HWND dialog, INT_PTR result) {
    Open* open = Find(dialog);
    if (!open) return;
    DialogRecord& record = dialogs_[open->record];
    // Read before the entry is dropped, while the dialog's window can still be described.
    record.last = DescribeDialog(dialog);
    record.result = result;
    open_.erase(open_.begin() + (open - open_.data()));
}

int ScriptedPresenter::ShowMessageBox(const MessageBoxRequest& request) {
    int answer = IDOK;
    // The queued answer is given as it is, without a check against the box's style; the IDOK
    // default also applies to a Yes/No box.
    if (!messageBoxAnswers_.empty()) {
        answer = messageBoxAnswers_.front();
        messageBoxAnswers_.pop_front();
    }
    messageBoxes_.push_back({request.owner, request.text, request.caption, request.style, answer});
    return answer;
}

std::optional<std::string> ScriptedPresenter::ChooseOpenFile(const OpenFileRequest& request) {
    openFileRequests_.push_back(request);
    // An empty queue and a queued cancel give the caller the same result; the request is recorded
    // in both cases.
    if (openFileAnswers_.empty()) return std::nullopt;
    std::optional<std::string> answer = openFileAnswers_.front();
    openFileAnswers_.pop_front();
    return answer;
}

}  // namespace ui
