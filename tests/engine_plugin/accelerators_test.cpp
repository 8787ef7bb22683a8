// accelerators_test.cpp: the compiled dialog templates of both modules, the engine's
// (misspelled word, options) and the plug-in's (Settings, About): no two controls of one dialog
// answer the same Alt+key, so that every control with an accelerator can be reached by it.
#include <windows.h>
#include <gtest/gtest.h>
#include <winapi/res_format.h>

#include <cctype>
#include <map>
#include <string>

#include "res_file.h"
#include "vspell_res.h"

// The plug-in's dialogs (resource.h's numbers; its button ids clash with the engine's names).
constexpr int kPluginSettingsDialog = 1;
constexpr int kPluginAboutDialog = 2;

namespace {

// The key that a control's text gives it: the letter after a single '&', none for "&&" or for
// a static text shown without prefixes.
char AcceleratorOf(const winapi::DialogItemTemplate& item) {
    if (item.title.isOrdinal) return 0;
    if (item.ClassName() == "Static" && (item.style & SS_NOPREFIX)) return 0;
    const std::string& text = item.title.name;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

TEST(Accelerators, NoTwoControlsOfADialogShareOne) {
    // The templates as windres compiled them for both modules.
    const test_support::ResFile engine(TOLVEN_BINARY_DIR "/engine/vspell32.res");
    const test_support::ResFile plugin(TOLVEN_BINARY_DIR "/res/tolven32.res");
    struct {
        const test_support::ResFile& file;
        int id;
    } const dialogs[] = {{engine, kMisspelledDialogID},
                         {engine, kOptionsDialogID},
                         {plugin, kPluginSettingsDialog},
                         {plugin, kPluginAboutDialog}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.id);
        const winapi::ResourceEntry* found = d.file.Find(RT_DIALOG, MAKEINTRESOURCEA(d.id));
        ASSERT_NE(found, nullptr);
        auto parsed = winapi::ParseDialogTemplate(found->data, found->size);
        ASSERT_TRUE(parsed.has_value());
        std::map<char, std::string> taken;
        for (const auto& item : parsed->items) {
            char key = AcceleratorOf(item);
            if (!key) continue;
            auto [it, fresh] = taken.emplace(key, item.title.name);
            EXPECT_TRUE(fresh) << "Alt+" << key << ": \"" << it->second << "\" and \""
                               << item.title.name << "\"";
        }
    }
}

}  // namespace
