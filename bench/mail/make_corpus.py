#!/usr/bin/env python3
"""make_corpus.py: writes the mail benchmark's corpus: e-mail replies as a user writes them in a
mail client's compose window (a greeting, paragraphs of the writer's own, an attribution line,
the quoted message with "> " and "> > " lines, a closing and a signature with a name, a title,
a telephone number, a URL and an address), in UTF-8 with curly quotes and apostrophes, accented
names, numbers, dates and times. The sentences are the project's own, in plain correct
English; names, addresses, URLs, numbers and dates are correct text as well.

Misspellings are planted only in the writer's own sentences, never in quoted lines or in the
signature: a word of a sentence is replaced by a misspelling of it that codespell's dictionary
lists (an entry "wrong->right" with a single correction, both lower-case letters only, the
wrong form four letters or more, the right one too), in about every third sentence. A misspelling is never one
that the clean text holds as a word, so that each occurrence of it in the corpus is planted.

Writes the corpus to OUT and the planted words, one occurrence a line, to OUT.planted.
The same seed gives the same bytes.

Usage: make_corpus.py OUT [--messages N] [--seed S]
"""
import argparse
import random
import re
import textwrap
import unicodedata


def wrap(text, width):
    """Lines of `text` at most `width` wide, broken at spaces only (never inside a URL)."""
    return textwrap.wrap(text, width, break_long_words=False, break_on_hyphens=False)

CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"

FIRST = ["Maria", "José", "Zoë", "Søren", "Lucía", "François", "Chen", "Priya", "Fatima",
         "Kwame", "Ingrid", "Grace", "Helen", "Mark", "Tomás", "Anna", "David", "Sarah",
         "Michael", "Aisha", "Renée", "Peter", "Laura", "James", "Emma", "Daniel", "Nina"]
LAST = ["López", "García", "Kowalski", "Nguyen", "Müller", "Okafor", "Dubois", "Smith",
        "Johnson", "Brown", "Patel", "Andersson", "O’Brien", "Fernández", "Taylor", "Wilson",
        "Martin", "Schmidt", "Rossi", "Jensen", "Moore", "Clark"]
TITLES = ["Project Manager", "Software Engineer", "Office Manager", "Head of Sales",
          "Research Assistant", "Support Team", "Senior Editor", "Finance Director"]
COMPANIES = ["Blue River Books", "Green Valley Farms", "City Library", "Example Press",
             "North Street Dental", "Harbor Design Studio", "Maple Software"]
DOMAINS = ["example.org", "example.com", "example.net", "mail.example.co.uk"]
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
LONG_MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"]
DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"]
URLS = ["https://www.example.org/minutes/2024-03", "http://example.com/docs?id=42&lang=en",
        "www.example.net/faq", "https://github.com/example/project/issues/17",
        "https://example.org/files/report_v2.pdf", "ftp://ftp.example.org/pub/data/",
        "https://docs.example.com/en/latest/install.html#requirements"]
GREETINGS = ["Hi {first},", "Hello {first},", "Dear {first},", "Hi all,", "Morning {first},",
             "Thanks {first},"]
CLOSINGS = ["Best regards,", "Thanks again,", "Cheers,", "Kind regards,", "All the best,",
            "Speak soon,", "Many thanks,"]

# The writer's sentences: {first} {full} {email} {url} {day} {date} {time} {num} {ordinal}
# {price} {month} {year} stand for correct text of their kind.
SENTENCES = [
    "Thanks for getting back to me so quickly.",
    "I’ve attached the latest version of the report, with the changes we talked about.",
    "Could you have a look at the figures on page {num} before {day}?",
    "We’re meeting on {day} at {time} in the small room on the second floor.",
    "I don’t think we need to change the schedule, but let me know if you disagree.",
    "The invoice for {price} should arrive by the end of the week.",
    "It’s not urgent, so please don’t worry about it until you’re back.",
    "As {first} said, the deadline is {date}, and we can’t really move it.",
    "I’ll send the final draft to {full} tomorrow morning.",
    "You can find the minutes at {url} if you missed the call.",
    "Please write to {email} if you have any questions about the order.",
    "We received {num} replies to the survey, which is more than we expected.",
    "The new office opens on {date}; the address is on the website.",
    "I’m sorry for the late reply, it’s been a busy week here.",
    "They’ve agreed to the price, so we can sign the contract next month.",
    "Let’s keep the “quick fix” for now and look for a better solution later.",
    "The “final” version still had a few errors, so I’ve sent a corrected one.",
    "She said it was a ‘temporary’ change, but it has been in place since {year}.",
    "If you’d like to join us for lunch, we’ll be at the café on the corner at {time}.",
    "Our new colleague, {full}, starts on {day} and will work with the support team.",
    "I wasn’t able to open the file you sent; could you send it again as a PDF?",
    "The meeting has moved from {time} to {time}, because the room was already booked.",
    "We need at least {num} people to run the workshop, so please tell your friends.",
    "There’s a small mistake in the second paragraph, where the date should be {date}.",
    "I’ve checked the numbers twice and they look right to me.",
    "The train leaves at {time}, so we should be there well before the start.",
    "Can you confirm that the payment of {price} went through on {date}?",
    "I think the problem is in the settings, not in the program itself.",
    "We’ll need a decision by {day}, otherwise the order will be delayed.",
    "He’s on holiday until the {ordinal}, so I’ll answer for him in the meantime.",
    "Thank you for the kind words about the presentation last week.",
    "The company’s annual report is due in {month}, and most of it is written.",
    "It would help if everyone could bring their notes to the meeting.",
    "I’m not sure that the budget covers the extra travel, but I’ll ask.",
    "You’re right that the second option is cheaper, although it takes longer.",
    "We should probably tell the customer about the delay as soon as possible.",
    "The library is closed on public holidays, including {date}.",
    "My phone number has changed; the new one is in my signature below.",
    "Did you get a chance to read the article I sent you?",
    "The children’s books are on the top shelf, next to the window.",
    "I’ve booked a table for {num} at seven, under my name.",
    "Unfortunately the package was sent to the wrong address again.",
    "It’s a good idea, and I’d be happy to help with the planning.",
    "Please find the agenda for {day}’s meeting below.",
    "The results were better than last year’s, especially in the second quarter.",
    "We haven’t heard from the supplier since {date}, which is unusual.",
    "I’d suggest that we wait for their answer before we make any changes.",
    "The software update should fix the problem with the printer.",
    "Everyone agreed that the new design is much easier to use.",
    "Let me know which day suits you best, and I’ll arrange the rest.",
]
# What the other side wrote, quoted in the reply: clean text only.
QUOTED = [
    "Could you send me the report before the meeting?",
    "I’m not sure I understand the second point in your message.",
    "We’re still waiting for the figures from the finance team.",
    "The customer asked whether we can deliver the order by {date}.",
    "Is the room booked for {day}, or should I ask again?",
    "Thanks for the update, that’s very helpful.",
    "I’ve put the files at {url} for everyone to see.",
    "Let me know if {time} on {day} works for you.",
    "My colleague {full} can answer questions about the contract.",
    "The “draft” label can come off now, I think.",
]


def misspellings():
    """codespell's single-correction entries, both forms lower-case letters: right -> [wrong]."""
    table = {}
    for line in open(CODESPELL, encoding="utf-8"):
        wrong, _, right = line.strip().partition("->")
        if re.fullmatch(r"[a-z]{4,}", wrong) and re.fullmatch(r"[a-z]+", right):
            table.setdefault(right, []).append(wrong)
    return table


def ascii_name(name):
    """The name as a mailbox has it: its letters without accents, in lower case."""
    plain = unicodedata.normalize("NFKD", name.replace("ø", "o"))
    return "".join(c for c in plain if c.isascii() and c.isalpha()).lower()


def ordinal(n):
    return f"{n}{'th' if 10 <= n % 100 <= 20 else {1: 'st', 2: 'nd', 3: 'rd'}.get(n % 10, 'th')}"


class Writer:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.table = misspellings()
        self.planted = []

    def person(self):
        first, last = self.rng.choice(FIRST), self.rng.choice(LAST)
        return first, f"{first} {last}", (f"{ascii_name(first)}.{ascii_name(last)}@"
                                          f"{self.rng.choice(DOMAINS)}")

    def fill(self, template):
        rng = self.rng

        def slot(match):
            kind = match.group(1)
            if kind in ("first", "full", "email"):
                first, full, email = self.person()
                return {"first": first, "full": full, "email": email}[kind]
            return {
                "url": lambda: rng.choice(URLS),
                "day": lambda: rng.choice(DAYS),
                "date": lambda: rng.choice([f"{rng.randint(1, 28)} {rng.choice(LONG_MONTHS)}",
                                            f"{rng.choice(LONG_MONTHS)} {rng.randint(1, 28)}",
                                            f"{rng.randint(2023, 2025)}-"
                                            f"{rng.randint(1, 12):02}-{rng.randint(1, 28):02}"]),
                "time": lambda: rng.choice([f"{rng.randint(8, 17)}:{rng.choice(['00', '15', '30', '45'])}",
                                            f"{rng.randint(1, 11)} pm", "noon"]),
                "num": lambda: str(rng.randint(2, 120)),
                "ordinal": lambda: ordinal(rng.randint(1, 31)),
                "price": lambda: rng.choice([f"${rng.randint(20, 900)}.{rng.randint(0, 99):02}",
                                             f"€{rng.randint(20, 900)}",
                                             f"{rng.randint(2, 90)},000 dollars"]),
                "month": lambda: rng.choice(LONG_MONTHS),
                "year": lambda: str(rng.randint(2015, 2023)),
            }[kind]()

        return re.sub(r"\{(\w+)\}", slot, template)

    def own_sentence(self, clean_words):
        # The misspelling goes into the sentence's own words, before its slots are filled, so
        # that no URL, address or name gets one.
        text = self.rng.choice(SENTENCES)
        if self.rng.random() < 0.35:
            words = [m for m in re.finditer(r"\{\w+\}|[A-Za-z]+", text)
                     if not m.group().startswith("{") and m.group().lower() in self.table and len(m.group()) >= 4]
            self.rng.shuffle(words)
            for m in words:
                right = m.group()
                choices = [w for w in self.table[right.lower()] if w not in clean_words]
                if not choices:
                    continue
                wrong = self.rng.choice(sorted(choices))
                if right[0].isupper():
                    wrong = wrong.capitalize()
                text = text[:m.start()] + wrong + text[m.end():]
                self.planted.append(wrong)
                break
        return self.fill(text)

    def message(self, clean_words):
        rng = self.rng
        first, full, email = self.person()
        them_first, them_full, them_email = self.person()
        lines = [self.fill(rng.choice(GREETINGS)).replace("{first}", them_first), ""]
        for _ in range(rng.randint(1, 3)):
            para = " ".join(self.own_sentence(clean_words) for _ in range(rng.randint(1, 4)))
            lines += wrap(para, 72) + [""]
        lines.append(f"On {rng.choice(WEEKDAYS)}, {rng.randint(1, 28)} {rng.choice(MONTHS)} "
                     f"{rng.randint(2023, 2025)} at {rng.randint(8, 18)}:{rng.randint(0, 59):02}, "
                     f"{them_full} <{them_email}> wrote:")
        quoted = " ".join(self.fill(rng.choice(QUOTED)) for _ in range(rng.randint(1, 4)))
        lines += ["> " + line for line in wrap(quoted, 70)]
        if rng.random() < 0.4:
            older = " ".join(self.fill(rng.choice(QUOTED)) for _ in range(rng.randint(1, 2)))
            lines += [">", "> " + f"{self.person()[1]} wrote:"]
            lines += ["> > " + line for line in wrap(older, 68)]
        lines.append("")
        if rng.random() < 0.5:
            para = " ".join(self.own_sentence(clean_words) for _ in range(rng.randint(1, 2)))
            lines += wrap(para, 72) + [""]
        lines += [rng.choice(CLOSINGS), first, "", "-- ", full,
                  f"{rng.choice(TITLES)}, {rng.choice(COMPANIES)}",
                  f"+44 20 7946 {rng.randint(0, 9999):04} | {email}",
                  rng.choice(URLS), ""]
        return "\n".join(lines) + "\n"


def clean_vocabulary():
    """Every word of the corpus's correct text, in lower case, so that no misspelling planted
    is also a correct word somewhere in it."""
    text = " ".join(SENTENCES + QUOTED + FIRST + LAST + TITLES + COMPANIES + URLS + DOMAINS +
                    GREETINGS + CLOSINGS + MONTHS + LONG_MONTHS + DAYS + WEEKDAYS)
    return {w.lower() for w in re.findall(r"[A-Za-z]+", text)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--messages", type=int, default=400)
    parser.add_argument("--seed", type=int, default=13)
    args = parser.parse_args()
    writer = Writer(args.seed)
    clean = clean_vocabulary()
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        for _ in range(args.messages):
            out.write(writer.message(clean) + "\n")
    with open(args.out + ".planted", "w", encoding="utf-8", newline="\n") as out:
        out.write("".join(w + "\n" for w in writer.planted))


if __name__ == "__main__":
    main()
