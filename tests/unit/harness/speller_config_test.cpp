// speller_config_test.cpp: the hosts' own configuration of a speller instance (ConfigureSpeller
// of host/common, what `tolven pipe` uses) against the plug-in's table of configuration cases,
// with the scripted engine's operations as the engine.
#include <gtest/gtest.h>
#include <speller_config.h>
#include "mail_drive.h"
#include "scenarios/speller_config_cases.h"

namespace {

class HostConfigCases : public ::testing::TestWithParam<config_cases::Case> {
  protected:
    void SetUp() override { scripted::Reset(); }
    tolven_test::MailDrive drive;
};

TEST_P(HostConfigCases, GiveTheCasesCallsAndFiles) {
    const tolven_host::SpellerConfigCalls engine{
        &VSOpenStandard,       &VSOpenCustom,          &VSGetSpellOptions,
        &VSEnableSpellOptions, &VSGetSuggestionsLimit, &VSSetSuggestionsLimit,
        &VSGetCacheSize,       &VSSetCacheSize,        &VSClearCounts};
    // The directories that the plug-in derives from C:\Mail\Plugins.
    const tolven_host::PluginDirectories dirs{"C:\\MAIL\\PLUGINS\\", "C:\\MAIL\\"};
    config_cases::Run(GetParam(), drive.root, [&](SpellerHandle hvs, bool reportMissing) {
        auto setup =
            tolven_host::ConfigureSpeller(engine, hvs, dirs,
                                          reportMissing ? tolven_host::MissingDictionary::kStop
                                                        : tolven_host::MissingDictionary::kGoOn);
        config_cases::Outcome outcome;
        outcome.ready = setup.ready;
        if (!setup.ready) outcome.reported = setup.standardPath;
        return outcome;
    });
}

INSTANTIATE_TEST_SUITE_P(Table, HostConfigCases, ::testing::ValuesIn(config_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
