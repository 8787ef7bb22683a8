// answer_scripts.h: the CbtDriver scripts that give the scenario's answers, one per opening of
// the engine's misspelled-word dialog: first `record` (a look at the dialog as it opened), then
// the text for Change To where there is one, then the button. Used in the test program and, in
// tolvhost.exe, by e2e_hook.dll.
#pragma once

#include <functional>
#include <vector>

#include "../../../engine/vspell_res.h"
#include "../../scenarios/e2e_scenario.h"
#include "answer_file.h"
#include "cbt_driver.h"

namespace e2e {

inline std::vector<FileAnswer> ScenarioAnswers() {
    std::vector<FileAnswer> answers;
    for (const Answer& a : kAnswers)
        answers.push_back({a.button, a.changeTo != nullptr, a.changeTo ? a.changeTo : ""});
    return answers;
}

inline std::vector<wine_test::DialogScript> AnswerScripts(
    const std::vector<FileAnswer>& answers, const std::function<void(HWND dialog)>& record) {
    std::vector<wine_test::DialogScript> scripts;
    for (const FileAnswer& answer : answers) {
        wine_test::DialogScript script{wine_test::DialogStep::Call(record)};
        if (answer.typeText)
            script.push_back(wine_test::DialogStep::SetText(kChangeToEditID, answer.text));
        script.push_back(wine_test::DialogStep::Click(answer.button));
        scripts.push_back(std::move(script));
    }
    return scripts;
}

}  // namespace e2e
