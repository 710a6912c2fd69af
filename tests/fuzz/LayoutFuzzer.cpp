// Any bytes as a layout document, read with the engine's standard loaders on the headless
// director: a tree or an error naming the file, never a signal. The game's layouts are on the
// search path. Two layouts on the search path
// let the input include them ("fuzz/Part", and "fuzz/Twice", which includes it twice); the input
// itself is "fuzz/Input", so including that is a loop.
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "tests/fuzz/FuzzCheck.hpp"
#include "tests/stage/HeadlessStage.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Several fuzzing processes share the folder: each writes the same text under its own name and
// renames it into place, so that no reader sees a half-written file.
void writeFile(std::filesystem::path const& path, std::string const& text) {
    std::filesystem::create_directories(path.parent_path());
    auto const temporary = path.string() + "." + std::to_string(::getpid());
    std::ofstream(temporary, std::ios::binary) << text;
    std::filesystem::rename(temporary, path);
}

struct Setup {
    stage::NodeLoaderLibrary library;
    stage::RefPtr<stage::Scene> scene;

    Setup() {
        stage::Log::setSink([](stage::LogLevel, std::string const&) {});
        auto const root = std::filesystem::temp_directory_path() / "drel-fuzz-layout";
        writeFile(root / "scenes/fuzz/Part.json",
                  R"({"root": {"class": "Sprite", "name": "part",)"
                  R"( "properties": {"spriteFrame": "card-back.png", "position": [4, 8]}}})");
        writeFile(root / "scenes/fuzz/Twice.json",
                  R"({"root": {"class": "Node", "children": [)"
                  R"({"include": "fuzz/Part"}, {"include": "fuzz/Part", "name": "again"}]}})");
        auto& files = stage::FileUtils::getInstance();
        files.setDefaultResourceRootPath(root.string() + "/");
        // The game's own layouts too, so that inputs made from them find what they include.
        files.setSearchPaths({"scenes", DREL_LAYOUTS_DIR});
        library.registerDefaultNodeLoaders();
        scene = stage::testing::HeadlessStage().scene;
        stage::Director::getInstance()->mainLoop(0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static Setup setup;
    std::string const document(reinterpret_cast<char const*>(data), size);
    {
        stage::LayoutReader reader(setup.library);
        stage::RefPtr<stage::Node> root(
            reader.readNodeGraphFromString(document, "fuzz/Input.json", nullptr));
        if (root) {
            // The tree must be whole: entered, drawn one frame and left again.
            setup.scene->addChild(root.get());
            stage::Director::getInstance()->mainLoop(1.0f / 60.0f);
            root->removeFromParent();
        }
    }
    stage::ReleasePool::getInstance().drain();
    return 0;
}
