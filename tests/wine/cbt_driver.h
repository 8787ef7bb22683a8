// cbt_driver.h: drives the modal dialogs that a call under test opens, through a WH_CBT hook on
// the calling thread. Each dialog that becomes active for the first time gets the next script
// of steps (set an edit text, press a button, read a field back, or look at the live dialog),
// run from a timer once the dialog's own message loop is going. A dialog with no script left is
// recorded and cancelled, so that a test never hangs on an unexpected dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace wine_test {

struct DialogStep {
    enum class Kind { kSetText, kClick, kRead, kSelectListItem, kCall };
    Kind kind;
    int id;            // the control's id
    std::string text;  // kSetText: the text to put in the control
    int index;         // kSelectListItem: the item to select (LB_SETCURSEL, then LBN_SELCHANGE)
    std::function<void(HWND dialog)> call;  // kCall: a look at the live dialog

    static DialogStep SetText(int id, std::string text) {
        return {Kind::kSetText, id, text, 0, {}};
    }
    static DialogStep Click(int id) { return {Kind::kClick, id, {}, 0, {}}; }
    static DialogStep Read(int id) { return {Kind::kRead, id, {}, 0, {}}; }
    static DialogStep SelectListItem(int id, int index) {
        return {Kind::kSelectListItem, id, {}, index, {}};
    }
    static DialogStep Call(std::function<void(HWND dialog)> fn) {
        return {Kind::kCall, 0, {}, 0, std::move(fn)};
    }
};

using DialogScript = std::vector<DialogStep>;

// What the driver saw of one dialog.
struct DialogSeen {
    std::string caption;
    std::vector<std::string> reads;  // the texts of the kRead steps, in order
    bool scripted = true;            // false: no script was left; the dialog was cancelled
};

class CbtDriver {
  public:
    // Installs the hook on the calling thread; only one driver may be installed at a time.
    explicit CbtDriver(std::vector<DialogScript> scripts);
    ~CbtDriver();
    CbtDriver(const CbtDriver&) = delete;
    CbtDriver& operator=(const CbtDriver&) = delete;

    bool Installed() const { return hook_ != nullptr; }
    const std::vector<DialogSeen>& Seen() const { return seen_; }
    // How many scripts have not been used.
    size_t ScriptsLeft() const { return scripts_.size() - next_; }

  private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND dialog, UINT msg, UINT_PTR id, DWORD time);
    void Activated(HWND window);
    void Destroyed(HWND window);
    void RunSteps(HWND dialog);

    HHOOK hook_ = nullptr;
    std::vector<DialogScript> scripts_;
    size_t next_ = 0;
    std::vector<DialogSeen> seen_;
    std::vector<HWND> handled_;  // dialogs that already got their script
    struct Pending {
        HWND dialog;
        size_t seenIndex;    // its entry in seen_
        size_t scriptIndex;  // its script in scripts_, when it has one
    };
    std::vector<Pending> pending_;  // dialogs activated whose steps have not run yet
};

}  // namespace wine_test
