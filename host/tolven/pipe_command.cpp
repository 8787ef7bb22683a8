// pipe_command.cpp: `tolven pipe` (`tolven -a`): the ispell pipe protocol between standard
// input and standard output, with the engine configured from the plug-in's settings file (the
// dictionary and the personal dictionary chosen on the command line in its place); `tolven -l`:
// the misspelled words of standard input, one a line, with exit status 0 as ispell's (read
// whole first when no encoding is given, to choose it). Each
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
#include "message_file.h"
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

// The lines of standard input, one at a time, or of all of it read first (for -l without -i).
class PipeInput {
  public:
    PipeInput() : lines_(STDIN_FILENO) {}
    // Reads the whole input; the lines then come from it.
    const std::string& ReadAll() {
        while (ReadMore(STDIN_FILENO, whole_, std::size_t{1} << 16)) {
        }
        read_ = true;
        return whole_;
    }
    bool Next(std::string& line) {
        if (!read_) return lines_.Next(line);
        if (at_ >= whole_.size()) return false;
        std::size_t end = whole_.find('\n', at_);
        if (end == std::string::npos) end = whole_.size();
        line.assign(whole_, at_, end - at_);
        at_ = end + 1;
        return true;
    }

  private:
    InputLines lines_;
    std::string whole_;
    std::size_t at_ = 0;
    bool read_ = false;
};

}  // namespace

int RunPipe(const Options& options) {
    DataDirectory data = SelectDataDirectory(options.configDir);
    PrepareDataDirectory(data);
    UseDictionaryForThisRun(options.dictionary);
    StderrPresenter messages;
    ui::ScopedPresenter installed(messages);
    EngineSpeller speller(options.personalDictionary);
    PipeInput input;
    // -l answers once its input has ended, so without -i it reads the whole input first and
    // takes it as `tolven list` does: UTF-8 when it is valid UTF-8 throughout, else ISO-8859-1.
    PipeEncoding encoding = options.encoding.value_or(PipeEncoding::kLatin1);
    if (options.listMisspelled && !options.encoding &&
        ChooseEncoding(input.ReadAll()) == MessageEncoding::kUtf8)
        encoding = PipeEncoding::kUtf8;
    IspellProtocol protocol(speller, {encoding, options.textMode, options.shortestChecked});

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
