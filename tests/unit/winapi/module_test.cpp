// module_test.cpp: module loading over the test modules TESTMOD, FAILMOD and NOENTRY: the
// search for a bare name, Windows paths, the entry function's attach and detach with the
// module's handle, reference counts, exports by name, and the handle of the main program.
#include <windows.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <module_export.h>
#include <unistd.h>
#include <winapi/paths.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBinDir = TOLVEN_BINARY_DIR "/bin";

// The detach calls that the test module reports, as (handle, reason).
std::vector<std::pair<HINSTANCE, DWORD>>& Detaches() {
    // The list lives in the test program and not in the module, so what the detach call records
    // can still be read once the module is unloaded.
    static std::vector<std::pair<HINSTANCE, DWORD>> calls;
    return calls;
}
void Record(HINSTANCE instance, DWORD reason) {
    // The module passes each reason it is called with to the recorder; the others are dropped so
    // that the size of the list counts detaches alone.
    if (reason == DLL_PROCESS_DETACH) Detaches().push_back({instance, reason});
}

using tolven_host::ModuleExport;

// Reads the counter inside the module, so the module must still be loaded. NOENTRY has the same
// export, and its counter stays at 0.
int AttachCount(HMODULE m) {
    return ModuleExport<int (*)()>(m, "TestModuleAttachCount")();
}

// Call this after the load and before the last free, because the recorder pointer is kept in the
// module's own data. Clearing the list first drops detaches left over from earlier tests in the
// same process.
void ListenForDetach(HMODULE m) {
    Detaches().clear();
    ModuleExport<void (*)(void (*)(HINSTANCE, DWORD))>(m, "TestModuleSetRecorder")(Record);
}

TEST(LoadLibrary, FindsABareNameBesideTheMainProgramWithoutRegardToCase) {
    for (const char* name : {"TESTMOD.dll", "testmod.DLL", "TestMod"}) {
        SCOPED_TRACE(name);
        HMODULE m = LoadLibraryA(name);
        ASSERT_NE(m, nullptr);
        Dl_info loaded{};
        // dladdr names the file that the loader really mapped for this address. Both sides go
        // through canonical, so that links or a different spelling of the same file do not matter.
        ASSERT_NE(dladdr(ModuleExport<const void* (*)()>(m, "TestModuleAddress")(), &loaded), 0);
        EXPECT_EQ(fs::canonical(loaded.dli_fname), fs::canonical(kBinDir + "/TESTMOD.dll"));
        EXPECT_TRUE(FreeLibrary(m));
    }
}

TEST(LoadLibrary, AttachesOnceWithTheModulesHandleAndDetachesOnTheLastFree) {
    HMODULE first = LoadLibraryA("TESTMOD.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AttachCount(first), 1);
    EXPECT_EQ(ModuleExport<HINSTANCE (*)()>(first, "TestModuleAttachInstance")(), first);
    ListenForDetach(first);
    // A full path to the loaded file yields the same handle and a second reference, without a
    // second attach: the counter stays at 1.
    HMODULE second = LoadLibraryA((kBinDir + "/TESTMOD.dll").c_str());
    EXPECT_EQ(second, first);
    EXPECT_EQ(AttachCount(first), 1);
    EXPECT_TRUE(FreeLibrary(second));
    // Two loads and one free leave one reference, so the entry function has not yet seen the
    // detach.
    EXPECT_TRUE(Detaches().empty());
    EXPECT_EQ(GetModuleHandleA("TESTMOD.dll"), first);
    EXPECT_TRUE(FreeLibrary(first));
    ASSERT_EQ(Detaches().size(), 1u);
    // The module is gone by now; its old handle serves only as a value to compare.
    EXPECT_EQ(Detaches()[0].first, first);
    EXPECT_EQ(GetModuleHandleA("TESTMOD.dll"), nullptr);
    // A handle with no references left is refused and not released again.
    EXPECT_FALSE(FreeLibrary(first));
}

TEST(LoadLibrary, TheModulesHandleFindsItsResourcesWhileItIsLoaded) {
    HMODULE m = LoadLibraryA("TESTMOD.dll");
    ASSERT_NE(m, nullptr);
    HMODULE fromAddress = nullptr;
    const void* inside = ModuleExport<const void* (*)()>(m, "TestModuleAddress")();
    // UNCHANGED_REFCOUNT makes this a lookup that takes no reference, so the single FreeLibrary at
    // the end still balances the load.
    EXPECT_TRUE(GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        static_cast<LPCSTR>(inside), &fromAddress));
    EXPECT_EQ(fromAddress, m);
    HICON icon = LoadIconA(m, MAKEINTRESOURCEA(1));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));  // its own copy
    EXPECT_TRUE(FreeLibrary(m));
}

TEST(LoadLibrary, AFailedAttachFailsTheLoad) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("FAILMOD.dll"), nullptr);
    EXPECT_EQ(GetLastError(), 1114u);  // ERROR_DLL_INIT_FAILED
    // The failed load leaves no entry behind that a later lookup by name could find.
    EXPECT_EQ(GetModuleHandleA("FAILMOD.dll"), nullptr);
}

TEST(LoadLibrary, AModuleWithoutEntryFunctionLoads) {
    HMODULE m = LoadLibraryA("NOENTRY.dll");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AttachCount(m), 0);
    EXPECT_TRUE(FreeLibrary(m));
}

TEST(LoadLibrary, MissingModules) {
    // A bare name found in no search place, a full path whose directory is missing although
    // TESTMOD itself exists elsewhere, and an empty name.
    for (const char* name : {"NOSUCH.dll", "/nonexistent/TESTMOD.dll", ""}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(name), nullptr);
        EXPECT_NE(GetLastError(), 0u);
    }
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(LoadLibrary, ThenTheCurrentDirectoryAndWindowsPaths) {
    // The process id keeps test runs at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("tolven_module_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The copy gets a name that is not beside the main program, so only the current directory can
    // supply it, and its mixed case makes CWDMOD.DLL depend on matching without regard to case.
    fs::copy_file(kBinDir + "/NOENTRY.dll", dir / "CwdMod.dll",
                  fs::copy_options::overwrite_existing);
    fs::path old = fs::current_path();
    fs::current_path(dir);
    HMODULE m = LoadLibraryA("CWDMOD.DLL");
    // The current directory goes back before the ASSERT, which returns from the test on failure
    // and would leave the whole process in the temporary directory.
    fs::current_path(old);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(FreeLibrary(m));

    winapi::SetDriveRoot('T', dir.string());
    m = LoadLibraryA("T:\\cwdmod.dll");
    EXPECT_NE(m, nullptr);
    // While it is loaded, its bare name finds it, wherever it came from.
    EXPECT_EQ(LoadLibraryA("cwdmod"), m);
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(LoadLibraryA("cwdmod"), nullptr);
    // An empty root unmaps T:, so that no later test resolves a path into the directory removed
    // next.
    winapi::SetDriveRoot('T', "");
    fs::remove_all(dir);
}

TEST(GetProcAddress, ExportsByNameOnlyAndOnlyTheModulesOwn) {
    HMODULE m = LoadLibraryA("NOENTRY.dll");
    ASSERT_NE(m, nullptr);
    EXPECT_NE(GetProcAddress(m, "TestModuleAttachCount"), nullptr);
    // A name found nowhere, the entry function that NOENTRY is built without, a function that
    // belongs to another module, and an ordinal, for which there is no lookup.
    const LPCSTR missing[] = {"NoSuchExport", "DllEntryPoint", "LoadLibraryA", MAKEINTRESOURCEA(1)};
    for (LPCSTR name : missing) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(m, name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(GetProcAddress(nullptr, "TestModuleAttachCount"), nullptr);
}

TEST(GetModuleHandleEx, ACountingCallKeepsTheModuleLoaded) {
    HMODULE m = LoadLibraryA("TESTMOD.dll");
    ASSERT_NE(m, nullptr);
    ListenForDetach(m);
    HMODULE counted = nullptr;
    // With flags 0 the lookup takes a reference of its own: the count is now 2, the first free
    // keeps the module, and the second one detaches it.
    EXPECT_TRUE(GetModuleHandleExA(0, "testmod.dll", &counted));
    EXPECT_EQ(counted, m);
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_TRUE(Detaches().empty());
    EXPECT_EQ(GetModuleHandleA("TESTMOD.dll"), m);
    EXPECT_TRUE(FreeLibrary(counted));
    EXPECT_EQ(Detaches().size(), 1u);
}

TEST(GetModuleHandleEx, APinnedModuleStaysWhateverFreeLibrarySays) {
    HMODULE m = LoadLibraryA("NOENTRY.dll");
    ASSERT_NE(m, nullptr);
    HMODULE pinned = nullptr;
    // A pin lasts for the rest of the process, so this test uses NOENTRY: a pinned TESTMOD would
    // upset the tests that count its attach and detach calls.
    EXPECT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "NOENTRY.dll", &pinned));
    EXPECT_EQ(pinned, m);
    EXPECT_TRUE(FreeLibrary(m));
    // One load has now been freed twice. The call still reports success, and the handle and its
    // exports go on working.
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(GetModuleHandleA("NOENTRY.dll"), m);
    EXPECT_NE(GetProcAddress(m, "TestModuleAttachCount"), nullptr);
}

TEST(GetModuleHandleEx, Refusals) {
    // The handle starts as a value other than null, so that the check below shows the failing call
    // cleared it.
    HMODULE m = reinterpret_cast<HMODULE>(1);
    EXPECT_FALSE(GetModuleHandleExA(0, "NOSUCH.dll", &m));
    EXPECT_EQ(m, nullptr);
    EXPECT_FALSE(GetModuleHandleExA(0, nullptr, nullptr));
    // Pinning a module and leaving its count unchanged contradict each other, so the two flags
    // together are refused.
    EXPECT_FALSE(GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, nullptr, &m));
}

void FunctionOfTheMainProgram() {}

TEST(GetModuleHandle, NullIsTheMainProgram) {
    HMODULE main = GetModuleHandleA(nullptr);
    ASSERT_NE(main, nullptr);
    HMODULE fromAddress = nullptr;
    EXPECT_TRUE(GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&FunctionOfTheMainProgram), &fromAddress));
    EXPECT_EQ(fromAddress, main);
    EXPECT_EQ(GetModuleHandleA("winapi_tests"), nullptr);  // ".dll" is added to a bare name
    // A trailing dot says that the name has no extension, so no ".dll" is added and the name
    // matches the program itself.
    EXPECT_EQ(GetModuleHandleA("winapi_tests."), main);
    EXPECT_EQ(LoadLibraryA("winapi_tests."), main);
}

TEST(GetModuleHandle, SystemModulesAreTheSubsetItself) {
    HMODULE user32 = GetModuleHandleA("USER32.DLL");
    ASSERT_NE(user32, nullptr);
    // Two different system names give one handle, since both stand for the same library.
    EXPECT_EQ(LoadLibraryA("riched32.dll"), user32);
    EXPECT_TRUE(FreeLibrary(user32));
    HMODULE fromAddress = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&SendMessageA), &fromAddress);
    // The address still belongs to the same handle after the FreeLibrary above, so that call did
    // not unload the library.
    EXPECT_EQ(fromAddress, user32);
}

}  // namespace
