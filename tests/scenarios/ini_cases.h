// ini_cases.h: the reader and the runner of ini_cases.txt, the profile services' behaviour as
// data. Standard C++ and the three Win32 profile functions only, so that the native tests and
// a Win32 test program under Wine run the very same cases. The format is described in the file.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ini_scenarios {

// A string argument: null stands for a null pointer.
struct Text {
    // When set, `bytes` is ignored and `get()` gives a null pointer, so null and an empty string
    // stay two different arguments.
    bool null = false;
    std::string bytes;
    // The pointer is into `bytes`, so it holds only while this object lives unchanged. A zero byte
    // inside `bytes` ends the string for a callee that takes a C string.
    const char* get() const { return null ? nullptr : bytes.c_str(); }
};

// One call of a profile function and what must hold after it. An expectation left unset is not
// checked, so a step may also serve only to prepare the file for the next one.
struct Step {
    enum class Op { Read, ReadSame, ReadInt, Write };
    Op op = Op::Read;
    int line = 0;              // in the case file
    Text section, key, value;  // value: the default of a read, the text of a write
    uint32_t size = 0;         // the buffer size of a read
    int32_t intDefault = 0;    // the default of an integer read
    std::optional<uint32_t> result;
    // Compared over its own length only: a terminator is checked only if the case spells it out as
    // \0.
    std::optional<std::string> buffer;     // the buffer's first bytes after a read
    // An empty string here demands a file that exists and is empty, which is not the same as
    // `noFileAfter`.
    std::optional<std::string> fileAfter;  // the whole file after the step
    bool noFileAfter = false;              // the file must not exist after the step
};

// A starting file and the steps run on it in order. The steps share that file, so each one sees
// what the earlier ones wrote.
struct Case {
    std::string name;
    int line = 0;
    std::optional<std::string> file;  // nullopt: no file before the first step
    std::vector<Step> steps;
    // RunCase does not look at this; acting on it is left to the caller.
    std::string wineDiffers;  // non-empty: what Wine 8.0 is known to do otherwise
};

namespace detail {

// Expects `i` on the opening quote and leaves it just past the closing one. Bytes are appended to
// `out`, and on failure both may already have moved on, so callers must give up the line.
inline bool ParseQuoted(const std::string& s, size_t& i, std::string& out, std::string& error) {
    if (i >= s.size() || s[i] != '"') {
        error = "expected a quoted string";
        return false;
    }
    ++i;
    while (i < s.size() && s[i] != '"') {
        char c = s[i++];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop with `i` at the end, so the check
        // below reports it as an unterminated string.
        if (i >= s.size()) break;
        char e = s[i++];
        switch (e) {
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '0':
                out += '\0';
                break;
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 'x': {
                auto hex = [](char h) {
                    return (h >= '0' && h <= '9')   ? h - '0'
                           : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                           : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                    : -1;
                };
                // The length test comes first, so neither index can run past the line. Exactly two
                // digits are taken: \x41B is the byte 0x41 followed by the letter B.
                if (i + 1 >= s.size() || hex(s[i]) < 0 || hex(s[i + 1]) < 0) {
                    error = "\\x needs two hex digits";
                    return false;
                }
                // For \xE9 this is 14 * 16 + 9 = 233, stored as the single byte 0xE9.
                out += static_cast<char>(hex(s[i]) * 16 + hex(s[i + 1]));
                i += 2;
                break;
            }
            default:
                error = std::string("unknown escape \\") + e;
                return false;
        }
    }
    if (i >= s.size()) {
        error = "unterminated string";
        return false;
    }
    ++i;
    return true;
}

// One token: null, a number, "text" or N*"text" (N copies, {i} standing for the copy's index).
inline bool ParseToken(const std::string& s, size_t& i, Text& out, std::string& error) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // The word must end at a space or at the end of the line; `nullx` goes on to the number branch
    // and is refused there.
    if (s.compare(i, 4, "null") == 0 && (i + 4 == s.size() || s[i + 4] == ' ')) {
        out.null = true;
        i += 4;
        return true;
    }
    if (i < s.size() && s[i] == '"') return ParseQuoted(s, i, out.bytes, error);
    size_t start = i;
    if (i < s.size() && s[i] == '-') ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    std::string number = s.substr(start, i - start);
    if (number.empty() || number == "-") {
        error = "expected null, a number or a string";
        return false;
    }
    // A count directly before `*` repeats the string: 3*"k{i}=v" gives k0=vk1=vk2=v. A count of 0
    // gives no bytes at all.
    if (i < s.size() && s[i] == '*') {
        ++i;
        std::string unit;
        if (!ParseQuoted(s, i, unit, error)) return false;
        unsigned long count = std::stoul(number);
        for (unsigned long n = 0; n < count; ++n) {
            std::string copy = unit;
            // The search can start from the front each time, because the digits put in never form
            // a new {i}; the loop ends when none is left.
            for (size_t at; (at = copy.find("{i}")) != std::string::npos;)
                copy.replace(at, 3, std::to_string(n));
            out.bytes += copy;
        }
        return true;
    }
    // A number is kept as its digits, so 5 and "5" are the same argument. Callers that need a
    // value convert it themselves.
    out.bytes = number;
    return true;
}

// The rest of a line as tokens concatenated: "a" 3*"b" "c".
inline bool ParseExpression(const std::string& s, size_t i, std::string& out, std::string& error) {
    for (;;) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        // Nothing left is success, even before the first token: a bare `file` line yields an empty
        // string and so an empty file.
        if (i >= s.size()) return true;
        Text part;
        if (!ParseToken(s, i, part, error)) return false;
        if (part.null) {
            error = "null inside an expression";
            return false;
        }
        out += part.bytes;
    }
}

// Takes exactly `count` tokens. With too few, ParseToken fails at the end of the line; with too
// many, the check after the loop refuses the rest.
inline bool ParseArguments(const std::string& s, size_t i, std::vector<Text>& args, size_t count,
                           std::string& error) {
    for (size_t n = 0; n < count; ++n) {
        Text t;
        if (!ParseToken(s, i, t, error)) return false;
        args.push_back(t);
    }
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i != s.size()) {
        error = "too many arguments";
        return false;
    }
    return true;
}

// Uses the escapes that ParseQuoted reads, with a zero byte as \x00, so a value of up to 120 bytes
// can be copied from a failure message into the case file. Longer ones are cut and their full size
// is added.
inline std::string Show(const std::string& bytes) {
    std::string out = "\"";
    size_t limit = bytes.size() > 120 ? 120 : bytes.size();
    for (size_t i = 0; i < limit; ++i) {
        // Unsigned, so that bytes from 0x80 up compare as large values and are shown in hex,
        // whether or not plain char is signed.
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    out += "\"";
    if (limit < bytes.size()) out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

// Tells a file that cannot be opened (nullopt) from an empty one (an empty string), which the
// checks after each step depend on. Binary mode keeps the line ends as they are on disk.
inline std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace detail

// Reads the cases; on a malformed line returns false with `error` naming the line.
inline bool ParseCases(std::istream& in, std::vector<Case>& cases, std::string& error) {
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // LoadCases opens the file in binary mode, so the CR of a CRLF line end arrives here and
        // would otherwise become part of a name or an argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        // Only a # that begins the line starts a comment; later in the line it is ordinary text.
        if (start == std::string::npos || line[start] == '#') continue;
        size_t space = line.find_first_of(" \t", start);
        std::string word =
            line.substr(start, space == std::string::npos ? std::string::npos : space - start);
        // Index just after the directive word. The token parsers skip the blanks that follow, and
        // a word alone on its line gives the line's end, a valid empty rest.
        size_t rest = space == std::string::npos ? line.size() : space;
        std::string why;
        if (word == "case") {
            Case c;
            c.name = line.substr(line.find_first_not_of(" \t", rest) == std::string::npos
                                     ? line.size()
                                     : line.find_first_not_of(" \t", rest));
            c.line = number;
            if (c.name.empty()) return fail("a case needs a name");
            // Stored before its details are known: the lines that follow fill it in through
            // `cases.back()`. That reference is fetched anew for each line, since adding a case
            // can move the others.
            cases.push_back(c);
            continue;
        }
        if (cases.empty()) return fail("'" + word + "' before the first case");
        Case& c = cases.back();
        if (word == "wine-differs") {
            // Skips the one separator after the word, without going past the end of a bare
            // directive. That one becomes "yes" below, so that the field still reads as set.
            c.wineDiffers = line.substr(rest + 1 <= line.size() ? rest + 1 : line.size());
            if (c.wineDiffers.empty()) c.wineDiffers = "yes";
        } else if (word == "file") {
            // RunCase writes the file once, before all steps, so a later `file` line could not
            // take effect where it stands.
            if (!c.steps.empty()) return fail("'file' after the first step");
            std::string bytes;
            if (!detail::ParseExpression(line, rest, bytes, why)) return fail(why);
            // Several `file` lines are joined with nothing between them; line ends must be spelt
            // out in the strings.
            c.file = c.file.value_or("") + bytes;
        } else if (word == "read" || word == "read-same" || word == "read-int" || word == "write") {
            Step step;
            step.line = number;
            std::vector<Text> args;
            // The reads into a buffer take section, key, default and size; the other two take
            // section, key and a default or value.
            size_t count = (word == "read" || word == "read-same") ? 4 : 3;
            if (!detail::ParseArguments(line, rest, args, count, why)) return fail(why);
            step.section = args[0];
            step.key = args[1];
            if (word == "read-int") {
                step.op = Step::Op::ReadInt;
                if (args[2].null) return fail("the default of read-int is a number");
                step.intDefault = static_cast<int32_t>(std::stol(args[2].bytes));
            } else {
                step.value = args[2];
                step.op = word == "write"  ? Step::Op::Write
                          : word == "read" ? Step::Op::Read
                                           : Step::Op::ReadSame;
            }
            if (count == 4) {
                if (args[3].null) return fail("the size is a number");
                step.size = static_cast<uint32_t>(std::stoul(args[3].bytes));
                // RunCase copies this default and its terminator into a buffer of `size` + 16
                // bytes before the call. The 16 must stay equal to `kGuard` there, or the copy
                // could run outside the vector.
                if (step.op == Step::Op::ReadSame &&
                    (step.value.null || step.value.bytes.size() + 1 > step.size + 16))
                    return fail("read-same needs a default that fits its buffer");
            }
            c.steps.push_back(step);
        } else {
            // What remains are expectations, and they belong to the latest step.
            if (c.steps.empty()) return fail("'" + word + "' before the first step");
            Step& step = c.steps.back();
            if (word == "=>") {
                Text t;
                size_t i = rest;
                // `why` stays empty when the token parsed well but was null, hence the message
                // chosen below.
                if (!detail::ParseToken(line, i, t, why) || t.null)
                    return fail(why.empty() ? "=> needs a number" : why);
                step.result = static_cast<uint32_t>(std::stoul(t.bytes));
            } else if (word == "buffer") {
                std::string bytes;
                if (!detail::ParseExpression(line, rest, bytes, why)) return fail(why);
                step.buffer = step.buffer.value_or("") + bytes;
                // Keeps the later comparison inside the part that the call may fill. The size is 0
                // for read-int and write, so they accept no expected bytes.
                if (step.buffer->size() > step.size)
                    return fail("the expected buffer is longer than the buffer");
            } else if (word == "file-after") {
                std::string bytes;
                if (!detail::ParseExpression(line, rest, bytes, why)) return fail(why);
                step.fileAfter = step.fileAfter.value_or("") + bytes;
            } else if (word == "no-file-after") {
                step.noFileAfter = true;
            } else {
                return fail("unknown directive '" + word + "'");
            }
        }
    }
    return true;
}

inline bool LoadCases(const std::string& path, std::vector<Case>& cases, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    return ParseCases(in, cases, error);
}

// Runs a case against the profile services with its file at `path`, a path that both the
// profile functions and std::fstream open (an absolute POSIX path natively, a Windows path on
// Win32; a fresh name per case keeps any cache of the platform out of the way). Returns "" when
// every expectation holds, else the first mismatch. The file is removed at the end.
inline std::string RunCase(const Case& c, const std::string& path) {
    using detail::Show;
    // A file left by an earlier run would break the cases that start without one.
    std::remove(path.c_str());
    if (c.file) {
        // The stream is closed at the end of this block, before a profile function opens the same
        // path.
        std::ofstream out(path, std::ios::binary);
        out.write(c.file->data(), static_cast<std::streamsize>(c.file->size()));
        if (!out) return "cannot write the case's file " + path;
    }
    std::string failure;
    for (const Step& step : c.steps) {
        auto where = "line " + std::to_string(step.line) + ": ";
        uint32_t result = 0;
        constexpr size_t kGuard = 16;
        constexpr char kFill = '\x7E';
        // Sixteen bytes beyond the stated size hold a known fill, so a write past the end shows up
        // instead of damaging other memory. They also give `data()` real storage when the size is
        // 0.
        std::vector<char> buffer(step.size + kGuard, kFill);
        switch (step.op) {
            case Step::Op::Read:
                result =
                    GetPrivateProfileStringA(step.section.get(), step.key.get(), step.value.get(),
                                             buffer.data(), step.size, path.c_str());
                break;
            case Step::Op::ReadSame:
                // The default and the output are the same memory here, to see how the function
                // copes when its source is also its target.
                std::copy(step.value.bytes.begin(), step.value.bytes.end(), buffer.begin());
                buffer[step.value.bytes.size()] = '\0';
                result = GetPrivateProfileStringA(step.section.get(), step.key.get(), buffer.data(),
                                                  buffer.data(), step.size, path.c_str());
                break;
            case Step::Op::ReadInt:
                // The integer comes back as unsigned: a default of -1 is compared as 4294967295.
                result = GetPrivateProfileIntA(step.section.get(), step.key.get(), step.intDefault,
                                               path.c_str());
                break;
            case Step::Op::Write:
                result = WritePrivateProfileStringA(step.section.get(), step.key.get(),
                                                    step.value.get(), path.c_str())
                             ? 1
                             : 0;
                break;
        }
        // Leaving the loop, not returning, lets every mismatch reach the removal of the file
        // below.
        if (step.result && *step.result != result) {
            failure = where + "result " + std::to_string(result) + ", expected " +
                      std::to_string(*step.result);
            break;
        }
        if (step.op == Step::Op::Read || step.op == Step::Op::ReadSame) {
            for (size_t i = step.size; i < buffer.size(); ++i)
                if (buffer[i] != kFill) {
                    failure =
                        where + "the read wrote past its buffer, at byte " + std::to_string(i);
                    break;
                }
            // The break above leaves only the scan of the guard bytes; this one ends the case.
            if (!failure.empty()) break;
            if (step.buffer) {
                // Built with an explicit length, so zero bytes are compared like others and do not
                // end the text.
                std::string got(buffer.data(), step.buffer->size());
                if (got != *step.buffer) {
                    failure = where + "buffer " + Show(got) + ", expected " + Show(*step.buffer);
                    break;
                }
            }
        }
        auto file = detail::ReadFileBytes(path);
        if (step.noFileAfter && file) {
            failure = where + "the file exists: " + Show(*file);
            break;
        }
        // Compares two optionals, so an absent file differs from every expected content, the empty
        // one included.
        if (step.fileAfter && file != step.fileAfter) {
            failure = where + "file " + (file ? Show(*file) : std::string("absent")) +
                      ", expected " + Show(*step.fileAfter);
            break;
        }
    }
    std::remove(path.c_str());
    return failure;
}

}  // namespace ini_scenarios
