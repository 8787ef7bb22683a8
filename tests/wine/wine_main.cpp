// wine_main.cpp: the main function of every Win32 test program. Output goes out in binary mode,
// since Wine's C run-time otherwise writes "\r\n" to a pipe, and a crash ends the program at
// once, naming the test and the exception, instead of waiting on an error box or a debugger.
#include <windows.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <stdio.h>

namespace {

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fprintf(stderr, "\n%s%s%s crashed: exception 0x%08lX at %p\n",
            test ? test->test_suite_name() : "the program", test ? "." : "",
            test ? test->name() : "", info->ExceptionRecord->ExceptionCode,
            info->ExceptionRecord->ExceptionAddress);
    fflush(stdout);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
