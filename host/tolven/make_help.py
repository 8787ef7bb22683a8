#!/usr/bin/env python3
"""make_help.py MAN_PAGE HEADER: the text of `tolven --help` and the short usage, made from the
manual page so that both say the same things. Takes the SYNOPSIS, the first paragraph of
DESCRIPTION, and the tagged paragraphs of COMMANDS and OPTIONS; understands the few man macros
and escapes the page uses, and writes them as C++ string constants. The plug-in's item name
(the page's \\*(IT) is written as the page defines it, kept on one line; the program puts the
plug-in's own in its place (kHelpItem)."""
import json
import re
import sys
import textwrap

WIDTH = 80      # the help's lines stay within this many columns (a terminal of 80)
TAG_COLUMN = 28  # where a command's or option's description starts

FONT_MACROS = {".B", ".I", ".BR", ".RB", ".IR", ".RI", ".BI", ".IB"}


# The item's text while lines are wrapped: its spaces do not break (\x00), so that the program
# finds it whole.
ITEM = {"text": ""}


def plain(text):
    """The text of a line without font changes and escapes."""
    text = text.replace("\\*(IT", ITEM["text"].replace(" ", "\x00"))
    text = re.sub(r"\\f[BIRP]", "", text)
    for escape, char in (("\\-", "-"), ("\\(dq", '"'), ("\\(aq", "'"), ("\\&", "")):
        text = text.replace(escape, char)
    if "\\" in text.replace("\\e", ""):
        raise SystemExit(f"make_help.py: an escape it does not know in: {text}")
    return text.replace("\\e", "\\")


def macro_text(line):
    """The text of a font macro line: .B and .I take the rest; the alternating ones (.BR ...)
    join their arguments with no space between them."""
    name, _, rest = line.partition(" ")
    args = re.findall(r'"([^"]*)"|(\S+)', rest)
    words = [quoted or bare for quoted, bare in args]
    if name in (".B", ".I"):
        return " ".join(words)
    return "".join(words)


def sections(lines):
    """The page's sections: name -> list of paragraphs; a paragraph is (tag or None, text)."""
    result = {}
    current = None
    paragraph = None
    expect_tag = False
    for raw in lines:
        line = raw.rstrip("\n")
        if line.startswith(".ds IT "):
            ITEM["text"] = plain(line[len(".ds IT "):])
            continue
        if line.startswith(".\\\"") or line.startswith(".ds ") or line.startswith(".TH"):
            continue
        if line.startswith(".SH "):
            current = result.setdefault(line[4:].strip().strip('"'), [])
            paragraph = None
            continue
        if current is None:
            continue
        if line in (".PP", ".P", ".LP"):
            paragraph = None
            continue
        if line == ".TP":
            expect_tag = True
            paragraph = None
            continue
        if line.startswith(".") and line.split(" ")[0] not in FONT_MACROS:
            continue  # layout only (.nf, .fi, .RS, .RE): not part of the help's sections
        text = plain(macro_text(line) if line.startswith(".") else line)
        if expect_tag:
            paragraph = [text, ""]
            current.append(paragraph)
            expect_tag = False
            continue
        if paragraph is None:
            paragraph = [None, ""]
            current.append(paragraph)
        # A macro's text joins the line before it without a space when it starts with
        # punctuation (".BR VSPELL32.dll )," ends in "),").
        joiner = "" if not paragraph[1] or text[:1] in ",.;:)" else " "
        paragraph[1] += joiner + text
    return result


def tagged(paragraphs):
    out = []
    for tag, text in paragraphs:
        if tag is None:
            continue
        first_indent = "  " + tag
        if len(first_indent) + 2 > TAG_COLUMN:
            out.append(first_indent)
            first_indent = ""
        lines = textwrap.wrap(text, WIDTH - TAG_COLUMN, break_on_hyphens=False)
        for i, wrapped in enumerate(lines):
            lead = first_indent if i == 0 else ""
            out.append(lead.ljust(TAG_COLUMN) + wrapped)
    return out


def main():
    man_page, header = sys.argv[1], sys.argv[2]
    with open(man_page, encoding="utf-8") as f:
        page = sections(f.readlines())
    synopsis = " ".join(text for _, text in page["SYNOPSIS"])
    usage_line = "Usage: " + synopsis
    intro = textwrap.wrap(page["DESCRIPTION"][0][1], WIDTH)
    help_lines = [usage_line, ""] + intro + ["", "Commands:"] + tagged(page["COMMANDS"])
    help_lines += ["", "Options:"] + tagged(page["OPTIONS"])
    help_lines += [""] + textwrap.wrap("The manual page tolven(1) says more: the keys of a check, "
                                       "the dialogs, the exit status, the environment, the "
                                       "files.", WIDTH)
    names = [tag.split(" ")[0].rstrip(",") for tag, _ in page["COMMANDS"] if tag]
    usage = [usage_line, "Commands: " + ", ".join(names) + ". 'tolven --help' says more."]

    def constant(name, lines):
        body = ("\n".join(lines) + "\n").replace("\x00", " ")
        if ")tolven\"" in body:
            raise SystemExit("make_help.py: the text holds the raw string's end")
        return f'inline constexpr const char {name}[] = R"tolven({body})tolven";\n'

    with open(header, "w", encoding="utf-8") as f:
        f.write("// help_text.h: made by make_help.py from the manual page tolven.1.\n")
        f.write("#pragma once\n\nnamespace tolven {\n\n")
        f.write(constant("kHelpText", help_lines))
        f.write(constant("kUsageText", usage))
        f.write(f"inline constexpr const char kHelpItem[] = {json.dumps(ITEM['text'])};\n")
        f.write("\n}  // namespace tolven\n")


if __name__ == "__main__":
    main()
