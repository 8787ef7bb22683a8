// check_command.cpp: `tolven check [-o OUT] [FILE]`: the plug-in's spell check on the message in
// a compose window, with the engine's dialogs in the terminal. When the check ends (at the end
// of the text, or by Cancel, which keeps the changes made so far) the corrected text replaces
// FILE if it changed, or goes to OUT, and a summary says how many words were checked, changed,
// ignored and added and where the text went; an interruption or the end of the terminal's
// input abandons the check and writes nothing. A text that cannot be saved is kept in the data
// directory instead.
#include <ui/terminal_presenter.h>
#include <winapi/rich_edit_quoted_lines.h>

#include <filesystem>

#include "check_summary.h"
#include "commands.h"
#include "compose_window.h"
#include "editor_text.h"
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

// Writes the corrected text to `destination` (`written` and `waiting` as WriteMessage calls
// them). A pipe that
// the text came out of (`intoSource`) is never written back: nobody reads it. When the write
// fails, the corrections are not lost: the text goes to a new file in the data directory's
// "unsaved" folder, and the Failure says where; `kept` names that file for the summary.
void SaveOrKeep(const std::string& destination, const std::string& text, const DataDirectory& data,
                bool intoSource, const Written& written, const Waiting& waiting,
                std::string& kept) {
    try {
        if (intoSource && IsPipe(destination))
            throw Failure(destination +
                          ": is a pipe, and the text was read out of it; nothing would read the "
                          "corrected text there");
        WriteMessage(destination, text, written, waiting);
    } catch (const Failure& failure) {
        std::filesystem::path folder = data.root / "unsaved";
        std::string name = destination == kStandardStream
                               ? "standard-output.txt"
                               : std::filesystem::path(destination).filename().string();
        std::filesystem::path keptPath = folder / name;
        for (int n = 1; std::filesystem::exists(keptPath); ++n)
            keptPath = folder / (name + "." + std::to_string(n));
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        try {
            ReplaceFile(keptPath.string(), text);
        } catch (const Failure& alsoFailed) {
            throw Failure(std::string(failure.what()) +
                          "; the corrected text could not be kept either (" + alsoFailed.what() +
                          ")");
        }
        kept = keptPath.string();
        throw Failure(std::string(failure.what()) + "; the corrected text is kept in " + kept);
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
    EditorText editorText(text, EncodingOf(text, options.encoding));
    compose.SetText(editorText.TakeText());
    winapi::SetRichEditPassOverQuotedLines(compose.editor(), options.skipQuotedLines);

    ui::TerminalPresenter screen(terminal.fd(), terminal.fd());
    screen.SetStandInShown([&editorText](std::size_t n) { return editorText.StandInShown(n); });
    WatchedPresenter presenter(screen);
    EditorCounter counter(compose.editor());
    LONG result;
    {
        ui::ScopedPresenter installed(presenter);
        result = host.session->RunSpellCheck();
    }
    if (result != EMSR_OK)
        throw Failure(
            CheckNotRunMessage(presenter.messageCaption(), presenter.messageText(), host));
    if (presenter.inputEnded()) throw Failure("the terminal gave no more input; " + untouched);

    std::string corrected = editorText.ToMessage(compose.Text());
    const bool changed = corrected != text;
    const std::string counts = CheckSummary(counter, screen.answers());
    std::string where;
    // The interruption signals are held only while the text is put in place (a rename), never
    // while a save waits (for a pipe's reader, say): until then an interruption leaves the
    // file as it was and says so.
    auto written = [&note] { note.Change("the check had ended and its result was written"); };
    // A pipe without a reader holds the text a while: the user sees why nothing happens.
    auto waiting = [&terminal](const std::string& destination) {
        return [&terminal, destination](const std::string& wait) {
            terminal.Say("tolven: waiting up to " + wait + " for a program to open " + destination +
                         " to read the text");
        };
    };
    std::string kept;
    try {
        if (options.output || toStream) {
            std::string out = options.output ? *options.output : std::string(kStandardStream);
            SaveOrKeep(out, corrected, host.data, false, written, waiting(out), kept);
            where =
                out == kStandardStream
                    ? "written to standard output"
                    : (changed ? "corrected text written to " : "text written unchanged to ") + out;
        } else if (changed) {
            const bool regular = IsRegularFile(file) || !std::filesystem::exists(file);
            SaveOrKeep(file, corrected, host.data, true, written, waiting(file), kept);
            where =
                regular ? file + " saved with your changes" : "corrected text written to " + file;
        } else {
            where = "no changes; " + file + " is left as it was";
        }
    } catch (const Failure&) {
        if (!kept.empty()) terminal.Say("tolven: " + counts + "; kept in " + kept);
        throw;
    }
    terminal.Say("tolven: " + counts + "; " + where);
    return kExitOk;
}

}  // namespace tolven
