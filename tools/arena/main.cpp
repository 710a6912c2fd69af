#include "rules/core/SearchHeap.hpp"
#include "tools/arena/ArenaCommand.hpp"

#include <algorithm>
#include <iostream>

namespace drel::arena {

std::vector<ArenaCommand>& arenaCommands() {
    static std::vector<ArenaCommand> commands;
    return commands;
}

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

} // namespace drel::arena

namespace {

void printUsage(std::ostream& out) {
    out << "usage: drel-arena COMMAND [options]\n\ncommands:\n";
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
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        printUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    std::string const name = argv[1];
    std::vector<std::string> const args(argv + 2, argv + argc);
    for (auto const& command : drel::arena::arenaCommands()) {
        if (command.name == name) {
            return command.run(args);
        }
    }
    std::cerr << "drel-arena: unknown command '" << name << "'\n";
    printUsage(std::cerr);
    return 2;
}
