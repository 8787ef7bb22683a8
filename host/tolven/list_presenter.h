// list_presenter.h: the presenter of `tolven list`. It answers each of the engine's
// misspelled-word dialogs with Ignore as the dialog opens, as a user who only reads would, and
// records the word and where it stands (the editor's selection when the dialog opened). Message
// boxes are recorded and answered with OK; any other dialog is cancelled.
#pragma once

#include <ui/presenter.h>

#include <map>
#include <string>
#include <vector>

namespace tolven {

struct Misspelling {
    std::size_t offset = 0;  // where the word begins in the editor's text
    std::string word;
};

class ListPresenter : public ui::Presenter {
  public:
    explicit ListPresenter(HWND editor) : editor_(editor) {}

    // The misspellings recorded since the last TakeFindings, in the order of the text.
    std::vector<Misspelling> TakeFindings();
    // The last message box shown (caption and text), empty when none.
    const std::string& messageCaption() const { return messageCaption_; }
    const std::string& messageText() const { return messageText_; }

    void DialogOpened(const ui::DialogRequest& request) override;
    bool NextAction(HWND dialog) override;
    void DialogClosed(HWND dialog, INT_PTR result) override;
    int ShowMessageBox(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> ChooseOpenFile(const ui::OpenFileRequest& request) override;

  private:
    int IgnoreButton(HWND dialog, int templateId);
    // Records the editor's selection as a misspelling.
    void Record();

    HWND editor_;
    std::vector<Misspelling> findings_;
    std::map<int, int> ignoreButtons_;  // template id -> id of its Ignore button (0: none)
    int openTemplate_ = -1;             // the template of the dialog open now
    std::string messageCaption_;
    std::string messageText_;
};

// The text of a button as it reads on screen: without the '&' that marks its key.
std::string ButtonLabel(const std::string& text);

}  // namespace tolven
