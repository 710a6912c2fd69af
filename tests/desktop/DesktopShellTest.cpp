/*
 * Checks how the desktop shell finds its data folder, configuration, resources and icon, and how
 * the renderer prepares shader sources. The file tests build the folders they need under a
 * temporary root of their own and pass the paths to static functions, so no shell is started. The
 * shader test works on plain strings and needs no OpenGL context.
 */
#include "platform/desktop/DesktopShell.hpp"
#include "platform/desktop/GlRenderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace desktop {
namespace {

namespace fs = std::filesystem;

class ShellFilesTest : public ::testing::Test {
  protected:
    // The folder carries the test's name, so tests of this fixture do not share files. Whatever an
    // aborted run left behind is removed first.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("drel-shell-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes missing parent folders too. The stream is a temporary that closes at the end of its
    // statement, so the text is written before the next call reads it.
    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    fs::path root;
};

TEST_F(ShellFilesTest, DataDirectoryIsCreatedWithATrailingSlash) {
    // Neither folder exists yet, so the whole chain has to be created.
    const std::string dir = DesktopShell::resolveDataDir((root / "a" / "b").string());
    EXPECT_EQ(dir, (root / "a" / "b").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
}

TEST_F(ShellFilesTest, DataDirectoryThatCannotBeMadeIsRefusedWithTheReason) {
    write(root / "file", "x");
    std::string why;
    // A regular file stands where a parent folder is needed. The result is then empty and the
    // reason is the system's own message.
    EXPECT_EQ(DesktopShell::resolveDataDir((root / "file" / "sub").string(), &why), "");
    EXPECT_EQ(why, std::make_error_code(std::errc::not_a_directory).message());
    // Here the path itself is an existing file, which gets the shell's own wording instead of a
    // system error.
    EXPECT_EQ(DesktopShell::resolveDataDir((root / "file").string(), &why), "");
    EXPECT_EQ(why, "it is not a folder");
}

// The chosen file comes from --config, or DREL_CONFIG (read by the command line).
TEST_F(ShellFilesTest, AppConfigFromTheResourcesOrFromTheChosenFile) {
    const std::string resources = root.string() + "/";
    // With no file at all the result is an empty JSON object rather than an empty string, so it
    // can still be parsed.
    EXPECT_EQ(DesktopShell::readAppConfig(resources, ""), "{}");
    write(root / "Resources-main" / "configs" / "app.json", R"({"ads":{"simulated":true}})");
    EXPECT_EQ(DesktopShell::readAppConfig(resources, ""), R"({"ads":{"simulated":true}})");

    write(root / "other.json", R"({"ads":{"simulated":false}})");
    EXPECT_EQ(DesktopShell::readAppConfig(resources, (root / "other.json").string()),
              R"({"ads":{"simulated":false}})");
    // A missing chosen file gives the defaults, not the bundled file.
    EXPECT_EQ(DesktopShell::readAppConfig(resources, (root / "missing.json").string()), "{}");
}

TEST_F(ShellFilesTest, GivenResourceRootWins) {
    EXPECT_EQ(DesktopShell::resolveResourceRoot("/some/where"), "/some/where/");
}

TEST_F(ShellFilesTest, AnInstalledIconBesideTheResourcesComesBeforeTheBuildsOwn) {
    const fs::path share = root / "share";
    const fs::path installed = share / "icons/hicolor/128x128/apps/org.drel.Drel.png";
    write(installed, "icon");
    // The icon is looked up one level above the resource folder: share/drel/ leads to share/icons.
    // The drel folder itself is not created here.
    EXPECT_EQ(DesktopShell::findWindowIcon((share / "drel").string() + "/"), installed.string());
    // Without one, the icon the build wrote (when there is one) or nothing.
    const std::string fallback = DesktopShell::findWindowIcon((root / "elsewhere").string());
    // Both outcomes pass, because the result depends on whether a build has left an icon on this
    // machine.
    EXPECT_TRUE(fallback.empty() ||
                fallback.ends_with("/icons/hicolor/128x128/apps/org.drel.Drel.png"));
}

TEST(GlRendererSourceTest, OlderDialectIsTranslatedAndVersionedSourcesAreKept) {
    const std::string fragment =
        "precision highp float;\nvarying vec2 v_texCoord;\n"
        "uniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";
    const std::string prepared = GlRenderer::prepareSource(fragment, true);
    // Searching backwards from position 0 can match only at the start, where GLSL wants its
    // version line.
    EXPECT_EQ(prepared.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(prepared.find("gl_FragColor"), std::string::npos);
    EXPECT_NE(prepared.find("out vec4 stage_FragColor;"), std::string::npos);
    // A varying is an input in a fragment shader and an output in a vertex shader; the second
    // argument of prepareSource() selects which.
    EXPECT_NE(prepared.find("#define varying in"), std::string::npos);

    const std::string vertex = GlRenderer::prepareSource("attribute vec2 a_position;", false);
    EXPECT_NE(vertex.find("#define attribute in"), std::string::npos);
    EXPECT_NE(vertex.find("#define varying out"), std::string::npos);

    const std::string modern = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    // A source with its own version line comes back unchanged, character for character.
    EXPECT_EQ(GlRenderer::prepareSource(modern, true), modern);
}

} // namespace
} // namespace desktop
