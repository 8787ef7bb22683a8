// text_file.cpp: reading and replacing a message file with CreateFileA, ReadFile, WriteFile
// and MoveFileExA.
#include "text_file.h"

#include <windows.h>

#include <memory>

namespace tolvhost {
namespace {

// The system's text for `code`, without its closing line end.
std::string SystemMessage(DWORD code) {
    char buf[512] = {};
    // Without FORMAT_MESSAGE_IGNORE_INSERTS a text with placeholders such as %1 would need
    // arguments, and none are passed.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buf, sizeof buf, nullptr);
    // n is 0 when the call fails; the text is then empty and the number stands in, as in "error
    // 12345".
    std::string text(buf, n);
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    if (text.empty()) text = "error " + std::to_string(code);
    return text;
}

// Reads the thread's last error first, before any other call can change it.
std::string Failure(const std::string& what, const std::string& path) {
    const DWORD code = GetLastError();
    return what + " " + path + ": " + SystemMessage(code);
}

struct HandleCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

// While the handle lives, others may open the file for reading but not for writing or deleting.
FileHandle Open(const std::string& path, DWORD access, DWORD creation) {
    HANDLE h = CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, creation,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileA reports failure as INVALID_HANDLE_VALUE, which is not null; turned into null, it
    // makes the callers' "!file" test work and is not passed to CloseHandle.
    return FileHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    FileHandle file = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) {
        error = Failure("cannot open", path);
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        error = Failure("cannot read", path);
        return false;
    }
    // Checked before the buffer is allocated and before the size is narrowed to a DWORD for
    // ReadFile.
    if (size.QuadPart > static_cast<LONGLONG>(kMaxTextFileSize)) {
        error = path + " is larger than " + std::to_string(kMaxTextFileSize >> 20) +
                " MB, more than this editor holds";
        return false;
    }
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
         got != bytes.size())) {
        error = Failure("cannot read", path);
        return false;
    }
    if (bytes.find('\0') != std::string::npos) {
        error = path + " holds a NUL byte: it is no text file the editor can hold";
        return false;
    }
    // The caller's text changes only here, so a failed read leaves it as it was.
    text = std::move(bytes);
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    // Being in the target's own folder keeps the rename on one volume; MoveFileExA is not given
    // the flag that allows copying to another.
    const std::string temporary = path + ".tolvhost-new";
    {
        // The inner block closes this handle before the rename, which would otherwise fail with a
        // sharing violation.
        FileHandle file = Open(temporary, GENERIC_WRITE, CREATE_ALWAYS);
        if (!file) {
            error = Failure("cannot write", temporary);
            return false;
        }
        DWORD put = 0;
        bool written = text.empty() || (WriteFile(file.get(), text.data(),
                                                  static_cast<DWORD>(text.size()), &put, nullptr) &&
                                        put == text.size());
        // Flushing puts the new bytes on disk before the old file is replaced.
        if (!written || !FlushFileBuffers(file.get())) {
            error = Failure("cannot write", temporary);
            // Closed first, because DeleteFileA fails while a handle without delete sharing is
            // open.
            file.reset();
            DeleteFileA(temporary.c_str());
            return false;
        }
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // The reason is read before DeleteFileA can change the last error.
        error = Failure("cannot replace", path);
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace tolvhost
