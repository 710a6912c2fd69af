#pragma once

#include <charconv>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drel::arena {

/// One subcommand of drel-arena ("random", "play", "match", ...). Each lives in its own file and
/// registers itself with a static ArenaCommandRegistration, so commands never touch each other.
struct ArenaCommand {
    std::string name;
    std::string usage;
    /// Receives the arguments after the command name; returns the process exit status.
    int (*run)(std::vector<std::string> const& args);
};

std::vector<ArenaCommand>& arenaCommands();

/// Reads a whole decimal text into `value`; false for an empty, partly numeric or out-of-range
/// text.
template <class T> bool parseNumber(std::string const& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

/// An option that takes a value, and what the value must be: {"--games", "a whole number"}.
struct ValuedOption {
    std::string_view option;
    std::string_view wants;
};

/// Why a command refused `args[i]`, naming the text and the reason: "unknown option '--bogus'",
/// "--games needs a value" or "--games wants a whole number, got '-1'". `valued` lists the
/// command's options that take a value; any other option is a flag.
std::string refusedArgument(std::vector<std::string> const& args, std::size_t i,
                            std::initializer_list<ValuedOption> valued);

/// One option of a command, written once: its parser, its refusal and its usage line all read
/// this row.
struct ArenaOption {
    std::string_view name;        // "--games"
    std::string_view placeholder; // the value in the usage ("N"); empty for a flag
    std::string_view wants;       // what a refused value must be ("a whole number of games")
    bool optional;                // shown in brackets in the usage
    /// Takes the value ("" for a flag); false refuses it.
    std::function<bool(std::string const& value)> set;
};

/// Reads `args` by `table`. The first argument it refuses is printed on stderr as
/// "drel-arena COMMAND: " and the refusedArgument text, and the answer is false.
bool readArenaOptions(std::string_view command, std::vector<std::string> const& args,
                      std::vector<ArenaOption> const& table);

/// The options as a usage line shows them: "--games N --seed S [--check]".
std::string arenaUsage(std::vector<ArenaOption> const& table);

/// A setter that reads a whole decimal number into `out`.
template <class T> std::function<bool(std::string const&)> numberInto(T& out) {
    return [&out](std::string const& text) { return parseNumber(text, out); };
}

struct ArenaCommandRegistration {
    explicit ArenaCommandRegistration(ArenaCommand command) {
        arenaCommands().push_back(std::move(command));
    }
};

} // namespace drel::arena
