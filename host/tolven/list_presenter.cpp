// list_presenter.cpp: finding the Ignore button of a dialog (once per template), pressing it as
// the dialog opens, and recording the selected word.
#include "list_presenter.h"

#include <richedit.h>

#include <utility>

namespace tolven {

std::string ButtonLabel(const std::string& text) {
    std::string label;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;  // "&&" is a literal ampersand; "&X" underlines X
        label += text[i];
    }
    return label;
}

std::vector<Misspelling> ListPresenter::TakeFindings() {
    return std::exchange(findings_, {});
}

// The answer comes before the dialog runs its message loop, so that the dialog does none of the
// work it leaves for its loop (the suggestions of the misspelled-word dialog): nobody sees it.
void ListPresenter::DialogOpened(const ui::DialogRequest& request) {
    openTemplate_ = request.templateId;
    int ignore = IgnoreButton(request.dialog, openTemplate_);
    if (ignore == 0) return;  // not a misspelled-word dialog: NextAction cancels it
    Record();
    ui::user::PressButton(request.dialog, ignore);
}

int ListPresenter::IgnoreButton(HWND dialog, int templateId) {
    auto it = ignoreButtons_.find(templateId);
    if (it != ignoreButtons_.end() && templateId != -1) return it->second;
    int id = 0;
    for (const ui::ControlState& control : ui::DescribeDialog(dialog).controls) {
        if (control.className == "Button" && ButtonLabel(control.text) == "Ignore") {
            id = control.id;
            break;
        }
    }
    ignoreButtons_[templateId] = id;
    return id;
}

// A dialog still open here was not answered as it opened (another dialog, or an Ignore press
// that did not end it): cancelled.
bool ListPresenter::NextAction(HWND) {
    return false;
}

void ListPresenter::Record() {
    CHARRANGE selection{0, 0};
    SendMessageA(editor_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    Misspelling found;
    found.offset = static_cast<std::size_t>(selection.cpMin);
    if (selection.cpMax > selection.cpMin) {
        found.word.resize(static_cast<std::size_t>(selection.cpMax - selection.cpMin) + 1);
        LRESULT n =
            SendMessageA(editor_, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(found.word.data()));
        found.word.resize(static_cast<std::size_t>(n));
    }
    findings_.push_back(std::move(found));
}

void ListPresenter::DialogClosed(HWND, INT_PTR) {
    openTemplate_ = -1;
}

int ListPresenter::ShowMessageBox(const ui::MessageBoxRequest& request) {
    messageCaption_ = request.caption;
    messageText_ = request.text;
    return IDOK;
}

std::optional<std::string> ListPresenter::ChooseOpenFile(const ui::OpenFileRequest&) {
    return std::nullopt;
}

}  // namespace tolven
