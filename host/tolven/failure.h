// failure.h: the one way the program's parts report a failure that ends the run: a Failure
// carries the message for the user; main prints it as "tolven: MESSAGE" and exits with 2.
#pragma once

#include <stdexcept>
#include <string>

namespace tolven {

class Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

// The exit statuses of the program.
inline constexpr int kExitOk = 0;             // done; for `list`: no misspelling
inline constexpr int kExitFound = 1;          // `list`: some misspellings
inline constexpr int kExitFailure = 2;        // bad input, a missing file, a broken installation
inline constexpr int kExitInterrupted = 130;  // `check` interrupted; nothing was written

}  // namespace tolven
