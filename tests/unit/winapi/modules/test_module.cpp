// test_module.cpp: a module for the module-loading tests. Its DllEntryPoint counts the attach
// calls and keeps the instance handle it was given; the detach call goes to a recorder that the
// test sets, since the module is gone once it returns. Built with TOLVEN_FAIL_ATTACH, its
// attach fails; without TOLVEN_HAS_ENTRY, it has no entry function at all.
#include <windows.h>

namespace {
int attachCount = 0;
HINSTANCE attachInstance = nullptr;
void (*recorder)(HINSTANCE, DWORD) = nullptr;
}  // namespace

extern "C" {

#ifdef TOLVEN_HAS_ENTRY
__attribute__((visibility("default"))) BOOL WINAPI DllEntryPoint(HINSTANCE hInstance,
                                                                 DWORD dwReason, LPVOID) {
    if (dwReason == DLL_PROCESS_ATTACH) {
        ++attachCount;
        attachInstance = hInstance;
    }
    if (recorder) recorder(hInstance, dwReason);
#ifdef TOLVEN_FAIL_ATTACH
    return dwReason != DLL_PROCESS_ATTACH;
#else
    return TRUE;
#endif
}
#endif

__attribute__((visibility("default"))) int TestModuleAttachCount() {
    return attachCount;
}
__attribute__((visibility("default"))) HINSTANCE TestModuleAttachInstance() {
    return attachInstance;
}
__attribute__((visibility("default"))) void TestModuleSetRecorder(void (*r)(HINSTANCE, DWORD)) {
    recorder = r;
}
// An address inside the module, for GetModuleHandleExA with the FROM_ADDRESS flag.
__attribute__((visibility("default"))) const void* TestModuleAddress() {
    return reinterpret_cast<const void*>(&TestModuleAddress);
}
}
