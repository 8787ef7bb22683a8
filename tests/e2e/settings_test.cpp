// settings_test.cpp: `tolven settings` in a real terminal: the plug-in's Settings dialog shows
// the default paths on a first run, OK stores what the fields hold, Cancel stores nothing.
#include "tmux_session.h"
#include "workspace.h"

namespace e2e {
namespace {

class SettingsTest : public Workspace {
  protected:
    std::unique_ptr<TmuxSession> Settings() const {
        return std::make_unique<TmuxSession>(std::vector<std::string>{TolvenProgram(), "settings"},
                                             Env());
    }
};

TEST_F(SettingsTest, OkStoresBothPaths) {
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("== Spell Check Settings ==")) << t->lastScreen;
    EXPECT_NE(t->lastScreen.find("[C:\\PLUGINS\\AMERICAN.VTD]"), std::string::npos);
    EXPECT_NE(t->lastScreen.find("[C:\\custom.vtc]"), std::string::npos);
    t->Keys({"Enter"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    std::string ini = Read(DataDir() / "TOLVEN32.INI");
    EXPECT_NE(ini.find("StandardDictPath=C:\\PLUGINS\\AMERICAN.VTD"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CustomDictPath=C:\\custom.vtc"), std::string::npos) << ini;
}

TEST_F(SettingsTest, AnEditedPathStoredWithOkIsUsedByTheNextCheck) {
    std::filesystem::path words = Write("mine/words.txt", "Zorblax\n");
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("== Spell Check Settings ==")) << t->lastScreen;
    t->Type("u");
    t->Keys({"Enter"});
    ASSERT_TRUE(t->WaitFor("Enter keeps it")) << t->lastScreen;
    t->Type(words.string());
    t->Keys({"Enter"});
    ASSERT_TRUE(t->WaitFor("[" + words.string() + "]")) << t->lastScreen;
    t->Type("o");
    t->Keys({"Enter"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_NE(Read(DataDir() / "TOLVEN32.INI").find("CustomDictPath=" + words.string()),
              std::string::npos);
    EXPECT_EQ(Tolven({"list"}, "Zorblax\n").status, 0);
}

TEST_F(SettingsTest, CancelAfterEditingStoresNothing) {
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("== Spell Check Settings ==")) << t->lastScreen;
    t->Type("u");
    t->Keys({"Enter"});
    ASSERT_TRUE(t->WaitFor("Enter keeps it")) << t->lastScreen;
    t->Type("/somewhere/else.txt");
    t->Keys({"Enter"});
    ASSERT_TRUE(t->WaitFor("[/somewhere/else.txt]")) << t->lastScreen;
    t->Type("esc");
    t->Keys({"Enter"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "TOLVEN32.INI"));
}

TEST_F(SettingsTest, WithoutATerminalItRefuses) {
    ProcessResult r = Tolven({"settings"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("terminal"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace e2e
