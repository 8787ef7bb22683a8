// watched_presenter.h: a presenter in front of another (the terminal one) that passes every
// call on and remembers two things the command needs afterwards: whether the input ended (the
// terminal gave no more lines, so the dialog was cancelled for want of an answer) and the last
// message box (the plug-in's "Dictionary Not Found").
#pragma once

#include <ui/presenter.h>

#include <string>

namespace tolven {

class WatchedPresenter : public ui::Presenter {
  public:
    explicit WatchedPresenter(ui::Presenter& inner) : inner_(inner) {}

    bool inputEnded() const { return inputEnded_; }
    const std::string& messageCaption() const { return messageCaption_; }
    const std::string& messageText() const { return messageText_; }

    void DialogOpened(const ui::DialogRequest& request) override { inner_.DialogOpened(request); }
    bool NextAction(HWND dialog) override {
        bool acted = inner_.NextAction(dialog);
        inputEnded_ = inputEnded_ || !acted;
        return acted;
    }
    void DialogClosed(HWND dialog, INT_PTR result) override { inner_.DialogClosed(dialog, result); }
    int ShowMessageBox(const ui::MessageBoxRequest& request) override {
        messageCaption_ = request.caption;
        messageText_ = request.text;
        return inner_.ShowMessageBox(request);
    }
    std::optional<std::string> ChooseOpenFile(const ui::OpenFileRequest& request) override {
        return inner_.ChooseOpenFile(request);
    }

  private:
    ui::Presenter& inner_;
    bool inputEnded_ = false;
    std::string messageCaption_;
    std::string messageText_;
};

}  // namespace tolven
