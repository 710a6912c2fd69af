#pragma once

#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace drel::arena {

// One subcommand of drel-arena ("random", "play", "match", ...). Each lives in its own file and
// registers itself with a static ArenaCommandRegistration, so commands never touch each other.
struct ArenaCommand {
    std::string name;
    std::string usage;
    // Receives the arguments after the command name; returns the process exit status.
    int (*run)(std::vector<std::string> const& args);
};

std::vector<ArenaCommand>& arenaCommands();

// Reads a whole decimal text into `value`; false for an empty, partly numeric or out-of-range text.
template <class T> bool parseNumber(std::string const& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

struct ArenaCommandRegistration {
    explicit ArenaCommandRegistration(ArenaCommand command) {
        arenaCommands().push_back(std::move(command));
    }
};

} // namespace drel::arena
