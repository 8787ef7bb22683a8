// presenter.cpp: the installed presenter, which is winapi's ModalUi.
#include <ui/presenter.h>

namespace ui {
namespace {
Presenter*& Installed() {
    static Presenter* presenter = nullptr;
    return presenter;
}
}  // namespace

Presenter* SetPresenter(Presenter* presenter) {
    Presenter* previous = Installed();
    Installed() = presenter;
    winapi::SetModalUi(presenter);
    return previous;
}

Presenter* CurrentPresenter() {
    return Installed();
}

}  // namespace ui
