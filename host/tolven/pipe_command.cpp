// pipe_command.cpp: `tolven pipe` (`tolven -a`): the ispell pipe protocol between standard
// input and standard output, with the engine configured from the plug-in's settings file (the
// dictionary and the personal dictionary chosen on the command line in its place); `tolven -l`:
// the misspelled words of standard input, one a line, with exit status 0 as ispell's. Each
// answer is flushed at once: the editor on the other end waits for it before it sends more; the
// answer to a long line is written as it is found. The engine's message boxes (a word that could
// not be saved) go to standard error.
#include <ui/presenter.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "commands.h"
#include "data_directory.h"
#include "dictionary_choice.h"
#include "engine_speller.h"
#include "ispell_protocol.h"
#include "standard_streams.h"

namespace tolven {
namespace {

// Shows each message box as one line on standard error; standard input and output belong to
// the protocol, and no dialog is shown.
class StderrPresenter : public ui::Presenter {
  public:
    void DialogOpened(const winapi::DialogRequest&) override {}
    bool NextAction(HWND) override { return false; }
    void DialogClosed(HWND, INT_PTR) override {}
    int ShowMessageBox(const winapi::MessageBoxRequest& request) override {
        std::string text = request.text;
        for (char& c : text)
            if (c == '\n') c = ' ';
        WriteError("tolven: " + request.caption + ": " + text + "\n");
        return IDOK;
    }
    std::optional<std::string> ChooseOpenFile(const winapi::OpenFileRequest&) override {
        return std::nullopt;
    }
};

}  // namespace

int RunPipe(const Options& options) {
    DataDirectory data = SelectDataDirectory(options.configDir);
    PrepareDataDirectory(data);
    UseDictionaryForThisRun(options.dictionary);
    StderrPresenter messages;
    ui::ScopedPresenter installed(messages);
    EngineSpeller speller(options.personalDictionary);
    IspellProtocol protocol(speller, {options.encoding.value_or(PipeEncoding::kLatin1),
                                      options.textMode, options.shortestChecked});

    std::string out;
    if (!options.listMisspelled) {
        out = IspellProtocol::Banner() + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }

    // The part of a long line's answer found so far goes out while the rest is worked out.
    bool readerGone = false;
    auto drain = [&readerGone](std::string& part) {
        if (std::fwrite(part.data(), 1, part.size(), stdout) != part.size()) readerGone = true;
        part.clear();
    };
    InputLines input(STDIN_FILENO);
    std::string line;
    while (input.Next(line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.clear();
        if (options.listMisspelled)
            protocol.List(line, out, drain);
        else
            protocol.Answer(line, out, drain);
        if (!out.empty()) {
            drain(out);
            if (std::fflush(stdout) != 0 || readerGone) return kExitFailure;  // the reader has gone
        }
    }
    return kExitOk;
}

int RunIspellVersion(const Options&) {
    WriteOut(IspellProtocol::Banner() + "\n");
    return kExitOk;
}

}  // namespace tolven
