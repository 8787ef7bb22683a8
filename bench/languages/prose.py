"""prose.py: the running prose of one language's translated manual pages, as the words a spell
checker is given: each page of the Debian package rendered as text with man (no hyphenation, no
justification, 80 columns), then only the prose kept:

- the sections of synopses, examples, files, "see also", authors, copyright and the
  translators' notes are left out, and so is every option's tag at the head of its line;
- a paragraph (lines up to a blank one) is kept when it has 6 words or more and three quarters
  of its pieces between spaces are plain words (letters, an apostrophe or hyphen inside, the
  punctuation of a sentence around them); each paragraph once in the whole text, so that the
  boilerplate every page repeats counts once; a paragraph left in English (one word in
  twenty of it an English word that none of these languages writes: "the", "and", "with",
  "which", ...) is left out too;
- of a kept paragraph, a word is a run of letters that Windows-1252 holds, with an apostrophe
  (' or ’) inside it kept and split at hyphens; two letters or more, and no capital past its
  first letter (acronyms and the pages' placeholders such as FICHIER are no words of the
  language); a piece with a digit, a slash, an underscore or any other sign of code is no word.
"""
import os
import re
import subprocess
import unicodedata
from concurrent.futures import ThreadPoolExecutor

SKIPPED_SECTIONS = re.compile(
    r"^(SYNOPSIS|SYNOPSE|RÉSUMÉ|ÜBERSICHT|SINOPSIS|SINTASSI|SINOSSI|SINOPSE|SAMENVATTING|"
    r"BRUKSANVISNING|OVERSIGT|EXEMPLES?|BEISPIELE?|EJEMPLOS?|ESEMPI|EXEMPLOS?|VOORBEELDEN?|"
    r"EXEMPEL|EKSEMPLER|EKSEMPEL|FICHIERS|DATEIEN|ARCHIVOS|FICHEROS|FILE|ARQUIVOS|BESTANDEN|"
    r"FILER|VOIR AUSSI|SIEHE AUCH|VÉASE|VEDERE|VEJA|ZIE OOK|SE ÄVEN|SE OGSÅ|SE OGSÅ|AUTEURS?|"
    r"AUTOR(EN|ES|I)?|AUTORE|FÖRFATTARE|FORFATTER[E]?|AUTEUR|COPYRIGHT|TRADUCTION|ÜBERSETZUNG|"
    r"TRADUCCIÓN|TRADUZIONE|TRADUÇÃO|VERTALING|ÖVERSÄTTNING|OVERSÆTTELSE|OVERSETTELSE|COLOPHON|"
    r"COLOFON|KOLOFON)\b",
    re.IGNORECASE)
OPTION_TAG = re.compile(r"^\s*[-+]\S*(,\s*[-+]\S*)*(\s{2,}|\t|$)")
CODE_SIGNS = re.compile(r"[0-9_/\\=<>{}\[\]|$%#@~*+^`&]")
PLAIN = re.compile(r"^[«“„\"(¡¿]*[^\W\d_]+(['’-][^\W\d_]+)*[.,;:!?»”\")]*$")
ENGLISH = frozenset("the and with that this which from will are you your when should would these "
                    "there their been have has does can't don't it's".split())
APOSTROPHE_WORD = re.compile(r"^[^\W\d_]+(['’][^\W\d_]+)*$")


def page_files(package):
    """The package's manual pages, sorted."""
    out = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True, check=True)
    return sorted(f for f in out.stdout.split("\n")
                  if re.search(r"/man[0-9][^/]*/[^/]+\.gz$", f) and os.path.isfile(f))


def render(path):
    """The page as plain text, as man shows it on an 80-column terminal."""
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
    man = subprocess.run(["man", "--nh", "--nj", "-l", path], capture_output=True, env=env)
    col = subprocess.run(["col", "-b", "-x"], input=man.stdout, capture_output=True, env=env)
    return col.stdout.decode("utf-8", "replace")


def paragraphs(text):
    """The prose paragraphs of one rendered page, each a list of its lines."""
    skipping, para, out = False, [], []
    for line in text.split("\n") + [""]:
        if line and not line[0].isspace():  # a section's heading (or the page's header line)
            if para:
                out.append(para)
            para = []
            skipping = bool(SKIPPED_SECTIONS.match(line.strip()))
            continue
        if not line.strip():
            if para:
                out.append(para)
            para = []
            continue
        if skipping:
            continue
        line = OPTION_TAG.sub("", line)
        if line.strip():
            para.append(line.strip())
    return out


def is_prose(pieces):
    if len(pieces) < 6:
        return False
    if 20 * sum(1 for p in pieces if p.strip(".,;:!?()\"").lower() in ENGLISH) >= len(pieces):
        return False
    return sum(1 for p in pieces if PLAIN.match(p)) >= 0.75 * len(pieces)


def in_windows_1252(word):
    try:
        word.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def words_of(pieces):
    """The words a spell checker is given from a paragraph's pieces between spaces."""
    out = []
    for piece in pieces:
        piece = piece.strip("«»“”„\"()[].,;:!?¡¿…'’")
        if not piece or CODE_SIGNS.search(piece) or piece.startswith("-"):
            continue
        for part in piece.split("-"):
            part = part.strip("'’")
            if len(part) < 2 or not APOSTROPHE_WORD.match(part) or not in_windows_1252(part):
                continue
            if any(c.isupper() for c in part[1:]):
                continue
            out.append(part)
    return out


def words(package, limit, jobs=4):
    """The first `limit` words of the package's prose, in the order of its sorted pages."""
    files = page_files(package)
    seen, out = set(), []
    with ThreadPoolExecutor(jobs) as pool:
        for text in pool.map(render, files):
            text = unicodedata.normalize("NFC", text)
            for para in paragraphs(text):
                pieces = " ".join(para).split()
                key = " ".join(pieces)
                if key in seen or not is_prose(pieces):
                    continue
                seen.add(key)
                out.extend(words_of(pieces))
            if len(out) >= limit:
                break
    return out[:limit]


