// check_command.cpp: `tolven check [-o OUT] [FILE]`: the plug-in's spell check on the message in
// a compose window, with the engine's dialogs in the terminal. When the check ends (at the end
// of the text, or by Cancel, which keeps the changes made so far) the corrected text replaces
// FILE if it changed, or goes to OUT; an interruption or the end of the terminal's input
// abandons the check and writes nothing. A text that cannot be saved is kept in the data
// directory instead.
#include <ui/terminal_presenter.h>

#include <filesystem>

#include "commands.h"
#include "compose_window.h"
#include "message_file.h"
#include "startup.h"
#include "terminal.h"
#include "watched_presenter.h"

namespace tolven {
namespace {

std::string Refusal(const std::string& file) {
    std::string listed = file == kStandardStream ? "tolven list" : "tolven list " + file;
    return "check asks about each misspelled word in a terminal, and there is none here; `" +
           listed + "` prints the misspelled words without asking";
}

// Writes the corrected text to `destination`. When that fails, the corrections are not lost:
// the text goes to a new file in the data directory's "unsaved" folder, and the Failure says
// where.
void SaveOrKeep(const std::string& destination, const std::string& text,
                const DataDirectory& data) {
    try {
        WriteMessage(destination, text);
    } catch (const Failure& failure) {
        std::filesystem::path folder = data.root / "unsaved";
        std::string name = destination == kStandardStream
                               ? "standard-output.txt"
                               : std::filesystem::path(destination).filename().string();
        std::filesystem::path kept = folder / name;
        for (int n = 1; std::filesystem::exists(kept); ++n)
            kept = folder / (name + "." + std::to_string(n));
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        try {
            ReplaceFile(kept.string(), text);
        } catch (const Failure& alsoFailed) {
            throw Failure(std::string(failure.what()) +
                          "; the corrected text could not be kept either (" + alsoFailed.what() +
                          ")");
        }
        throw Failure(std::string(failure.what()) + "; the corrected text is kept in " +
                      kept.string());
    }
}

}  // namespace

int RunCheck(const Options& options) {
    const std::string file = options.files.empty() ? kStandardStream : options.files.front();
    const bool toStream = file == kStandardStream && !options.output;
    const std::string untouched =
        toStream ? "nothing was written" : DisplayName(file) + " is left as it was";

    std::string text = ReadMessage(file);
    Terminal terminal(Refusal(file));
    InterruptNote note(untouched);
    Host host = StartHost(options, DataDirectorySetup::kPrepare);
    ComposeWindow compose("tolven check " + DisplayName(file));
    compose.SetText(text, EncodingOf(text, options.encoding));

    ui::TerminalPresenter screen(terminal.fd(), terminal.fd());
    WatchedPresenter presenter(screen);
    LONG result;
    {
        ui::ScopedPresenter installed(presenter);
        result = host.session->RunSpellCheck();
    }
    if (result != EMSR_OK)
        throw Failure(CheckNotRunMessage(presenter.messageCaption(), presenter.messageText()));
    if (presenter.inputEnded()) throw Failure("the terminal gave no more input; " + untouched);

    std::string corrected = compose.Text();
    const bool changed = corrected != text;
    std::string summary;
    {
        SignalsHeld held;
        if (options.output || toStream) {
            std::string out = options.output ? *options.output : std::string(kStandardStream);
            SaveOrKeep(out, corrected, host.data);
            summary =
                out == kStandardStream
                    ? ""
                    : (changed ? "corrected text written to " : "text written unchanged to ") + out;
        } else if (changed) {
            SaveOrKeep(file, corrected, host.data);
            summary = file + " saved with your changes";
        } else {
            summary = "no changes; " + file + " is left as it was";
        }
        note.Change("the check had ended and its result was written");
    }
    if (!summary.empty()) terminal.Say("tolven: " + summary);
    return kExitOk;
}

}  // namespace tolven
