/*
 * Command-line front end that picks a command by its first argument and returns that command's
 * result as the exit status. Commands live in one shared list, which both the dispatcher and the
 * usage text read. The option helpers are table-driven: one parses arguments by calling each
 * matching row's setter, another renders the same kind of table as a usage string.
 */
#include "rules/core/SearchHeap.hpp"
#include "tools/arena/ArenaCommand.hpp"

#include <algorithm>
#include <iostream>

namespace drel::arena {

// The function-local static is built on the first call, so code that runs during static
// initialisation still gets a constructed list.
std::vector<ArenaCommand>& arenaCommands() {
    static std::vector<ArenaCommand> commands;
    return commands;
}

// Requires i to be a valid index into args. An option found in valued gives a missing or bad value
// message, depending on whether an argument follows it.
std::string refusedArgument(std::vector<std::string> const& args, std::size_t i,
                            std::initializer_list<ValuedOption> valued) {
    std::string const& arg = args[i];
    for (ValuedOption const& known : valued) {
        if (known.option != arg) {
            continue;
        }
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        return arg + " wants " + std::string(known.wants) + ", got '" + args[i + 1] + "'";
    }
    return "unknown option '" + arg + "'";
}

// Setters run as arguments are read, so options accepted before a refusal stay applied. An option
// that is absent is not reported, even when its row is not optional.
bool readArenaOptions(std::string_view command, std::vector<std::string> const& args,
                      std::vector<ArenaOption> const& table) {
    std::vector<ValuedOption> valued;
    for (ArenaOption const& option : table) {
        if (!option.placeholder.empty()) {
            valued.push_back({option.name, option.wants});
        }
    }
    auto refuse = [&](std::size_t i) {
        std::string why = "unknown option '" + args[i] + "'";
        for (ValuedOption const& known : valued) {
            if (known.option == args[i]) {
                why = i + 1 >= args.size() ? args[i] + " needs a value"
                                           : args[i] + " wants " + std::string(known.wants) +
                                                 ", got '" + args[i + 1] + "'";
            }
        }
        std::cerr << "drel-arena " << command << ": " << why << "\n";
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto const row = std::find_if(table.begin(), table.end(), [&](ArenaOption const& option) {
            return option.name == args[i];
        });
        if (row == table.end()) {
            return refuse(i);
        }
        if (row->placeholder.empty()) {
            if (!row->set("")) {
                return refuse(i);
            }
            continue;
        }
        // The bounds test must come first, as it guards args[i + 1]. The next argument is taken as
        // the value even if it looks like an option.
        if (i + 1 >= args.size() || !row->set(args[i + 1])) {
            return refuse(i);
        }
        // Steps over the consumed value: with the option at 0 and its value at 1, the loop resumes
        // at 2.
        ++i;
    }
    return true;
}

std::string arenaUsage(std::vector<ArenaOption> const& table) {
    std::string usage;
    for (ArenaOption const& option : table) {
        std::string word(option.name);
        if (!option.placeholder.empty()) {
            word += " " + std::string(option.placeholder);
        }
        usage += (usage.empty() ? "" : " ") + (option.optional ? "[" + word + "]" : word);
    }
    return usage;
}

} // namespace drel::arena

namespace {

void printUsage(std::ostream& out) {
    out << "usage: drel-arena COMMAND [options]\n\ncommands:\n";
    // A copy, so sorting for display leaves the shared list's order alone.
    auto commands = drel::arena::arenaCommands();
    std::sort(commands.begin(), commands.end(),
              [](auto const& a, auto const& b) { return a.name < b.name; });
    for (auto const& command : commands) {
        out << "  " << command.name << " " << command.usage << "\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    engine_kiro::core::shareOneHeap();
    engine_kiro::core::keepSearchHeapMapped();
    // Testing argc first keeps argv[1] from being read when no command was given.
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        printUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    std::string const name = argv[1];
    // argc is at least 2 here, so the range is valid, and empty when only a command was given.
    std::vector<std::string> const args(argv + 2, argv + argc);
    // With duplicate names, the first entry in the list wins.
    for (auto const& command : drel::arena::arenaCommands()) {
        if (command.name == name) {
            return command.run(args);
        }
    }
    std::cerr << "drel-arena: unknown command '" << name << "'\n";
    printUsage(std::cerr);
    return 2;
}
