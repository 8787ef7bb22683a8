// check_command.cpp: placeholder until the terminal presenter lands.
#include "commands.h"
#include "failure.h"
namespace tolven {
int RunCheck(const Options&) {
    throw Failure("check: not yet");
}
int RunSettings(const Options&) {
    throw Failure("settings: not yet");
}
}  // namespace tolven
