// pipe_command.cpp: `tolven pipe` (`tolven -a`): the ispell pipe protocol between standard
// input and standard output, with the engine configured from the plug-in's settings file. Each
// answer is flushed at once: the editor on the other end waits for it before it sends more.
#include <cstdio>
#include <iostream>
#include <string>

#include "commands.h"
#include "data_directory.h"
#include "engine_speller.h"
#include "ispell_protocol.h"

namespace tolven {

int RunPipe(const Options& options) {
    DataDirectory data = SelectDataDirectory(options.configDir);
    PrepareDataDirectory(data);
    EngineSpeller speller;
    IspellProtocol protocol(speller);

    std::string out = IspellProtocol::Banner() + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.clear();
        protocol.Answer(line, out);
        if (!out.empty()) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            if (std::fflush(stdout) != 0) return kExitFailure;  // the reader has gone
        }
    }
    return kExitOk;
}

int RunIspellVersion(const Options&) {
    std::cout << IspellProtocol::Banner() << "\n";
    return kExitOk;
}

}  // namespace tolven
