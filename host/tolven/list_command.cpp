// list_command.cpp: `tolven list [--words] [FILE...]`: each message (standard input without
// FILE) goes through the plug-in's spell check in a compose window, with the list presenter
// answering every misspelled word; the words are printed as FILE:LINE:COLUMN: WORD, or one a
// line with --words. Exit status 0 for none, 1 for some, 2 when a file could not be checked.
#include <winapi/rich_edit_quoted_lines.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "commands.h"
#include "compose_window.h"
#include "editor_text.h"
#include "list_presenter.h"
#include "message_file.h"
#include "message_pieces.h"
#include "standard_streams.h"
#include "startup.h"
#include "text_position.h"

namespace tolven {
namespace {

// Standard output, written in large blocks.
class Output {
  public:
    ~Output() { Flush(); }
    void Add(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= (1 << 16)) Flush();
    }
    void Flush() {
        if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        buffer_.clear();
        std::fflush(stdout);
    }

  private:
    std::string buffer_;
};

// Prints the findings, in the message's encoding: the words alone without `lines`, else each
// with its line and column in the message's bytes. `linesBefore` is the number of lines of the
// message before the checked text, whose editor text is `text`.
void Report(Output& out, const std::string& name, const std::optional<LineIndex>& lines,
            std::size_t linesBefore, EditorText& text, const std::vector<Misspelling>& findings) {
    for (const Misspelling& m : findings) {
        if (lines) {
            LineColumn at = lines->At(text.MessageOffset(m.offset));
            out.Add(name + ":" + std::to_string(linesBefore + at.line) + ":" +
                    std::to_string(at.column) + ": ");
        }
        out.Add(text.ToMessage(m.word));
        out.Add("\n");
    }
}

}  // namespace

int RunList(const Options& options) {
    std::vector<std::string> files = options.files;
    if (files.empty()) files.push_back(kStandardStream);

    Host host = StartHost(options, DataDirectorySetup::kPrepare);
    ComposeWindow compose("tolven list");
    winapi::SetRichEditPassOverQuotedLines(compose.editor(), options.skipQuotedLines);
    ListPresenter presenter(compose.editor());
    ui::ScopedPresenter installed(presenter);
    Output out;

    bool anyFound = false;
    bool anyFailed = false;
    for (const std::string& file : files) {
        // A long message is checked in pieces, each found where a whole check would find it;
        // the findings of each are printed before the next is read. A file that cannot be read
        // is reported and passed over; a check that cannot run ends the command.
        bool checkFailed = false;
        try {
            auto check = [&](std::string&& piece, std::size_t linesBefore,
                             MessageEncoding encoding) {
                std::optional<LineIndex> lines;
                if (!options.words) lines.emplace(piece);
                // The columns of a UTF-8 piece are found in the editor's text as well.
                EditorText text(std::move(piece), encoding);
                if (lines && encoding == MessageEncoding::kUtf8)
                    compose.SetText(text.text());
                else
                    compose.SetText(text.TakeText());
                if (host.session->RunSpellCheck() != EMSR_OK) {
                    checkFailed = true;
                    throw Failure(CheckNotRunMessage(presenter.messageCaption(),
                                                     presenter.messageText(), host));
                }
                std::vector<Misspelling> findings = presenter.TakeFindings();
                anyFound = anyFound || !findings.empty();
                Report(out, DisplayName(file), lines, linesBefore, text, findings);
                compose.SetText(std::string());  // the piece's memory, before the next
            };
            ForEachPiece(file, kListPieceSize, options.encoding, check);
        } catch (const Failure& failure) {
            if (checkFailed) throw;
            out.Flush();
            WriteError(std::string("tolven: ") + failure.what() + "\n");
            anyFailed = true;
        }
    }
    out.Flush();
    if (anyFailed) return kExitFailure;
    return anyFound ? kExitFound : kExitOk;
}

}  // namespace tolven
