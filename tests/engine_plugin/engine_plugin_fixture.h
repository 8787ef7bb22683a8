// engine_plugin_fixture.h: a temporary drive C: with a small standard dictionary and an empty
// custom dictionary, a VSPELL32 instance opened on them, and a scripted presenter installed.
#pragma once

#include <gtest/gtest.h>
#include <ui/scripted_presenter.h>
#include <vspell.h>
#include <winapi/paths.h>

#include <optional>

#include "engine_fixture.h"
#include "vspell_res.h"

namespace engine_test {

class EngineInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        winapi::SetDriveRoot('C', dir.File(""));
        WriteDictionary(dir,
                        {{"the", 0},
                         {"receive", 1},
                         {"recipe", 2},
                         {"letter", 1},
                         {"cat", 0},
                         {"car", 1},
                         {"Paris", 2}},
                        "SMALL.VTD");
        WriteBytes(dir.File("custom.vtc"), "");
        hvs = VSInit();
        ASSERT_NE(VSOpenStandard(hvs, "C:\\small.vtd", 1), 0);
        VSOpenCustom(hvs, "C:\\CUSTOM.VTC", 1);
        VSSetWordMisspelledTitle(hvs, "Tolven - Powered by VisualSpeller");
        installed.emplace(presenter);
    }
    void TearDown() override {
        installed.reset();
        VSShutdown(hvs);
        winapi::test_hooks::ResetDriveRoots();
    }
    // Checks one word and gives its code; the text is in `text`.
    short Check(const char* word) {
        VSCheckText(hvs, word);
        text = VSGetText(hvs);
        return VSGetResultCode(hvs);
    }

    ScratchDir dir;
    SpellerHandle hvs = nullptr;
    ui::ScriptedPresenter presenter;
    std::optional<ui::ScopedPresenter> installed;
    std::string text;
};

}  // namespace engine_test
