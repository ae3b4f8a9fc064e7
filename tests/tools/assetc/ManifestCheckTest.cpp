// The manifest check: paths collected from code and from the manifest, and the failing build
// step when a referenced asset is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/ManifestCheck.h"

// Exercises the check that asset paths named in code and in the manifest exist in the built tree.
// The first three tests call MakeFixture, which lays out a small tree of sources, manifest and
// assets, and then call the collecting functions or run the assetc program on it. The last one
// holds the real manifest against the built app folder. environ is declared for posix_spawn, so
// that the child gets this process's environment.
extern char** environ;

namespace tools::assetc {
namespace {

// One folder per test: ctest runs the tests of this file in parallel processes.
fs::path FixtureDir() {
  // current_test_info() is null when no test is running, so call this only from within a test.
  return test::OutputDir() /
         (std::string("manifest-fixture-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Starts from an empty folder, because the build step test deletes a sound and adds a second
// manifest that a later run must not inherit.
void MakeFixture() {
  const fs::path FIXTURE = FixtureDir();
  fs::remove_all(FIXTURE);
  // Three of these five strings count as complete paths. PREFIX has neither a closing slash nor a
  // file name, and FLAG still holds a {0}, so both must be left out.
  WriteText(FIXTURE / "src" / "Sounds.h",
            "const char* A = \"assets/sounds/Unlock.mp3\";\n"
            "const char* GLOBAL = \"assets/global/\";\n"
            "const char* PREFIX = \"assets/brothers\";  // completed at run time\n"
            "const char* FLAG = \"assets/flags/{0}.png\";\n"
            "const char* HUD = \"assets/hud/skeleton.json\";\n");
  WriteText(FIXTURE / "manifest.txt",
            "# comment\n\nassets/global/RES/texture.png\nassets/fonts/CHARSET/FONT/RES/FONT.xml\n?assets/maps/\n");
  WriteText(FIXTURE / "app" / "assets" / "sounds" / "Unlock.mp3", "x");
  for (const char* res : {"low", "high"}) WriteText(FIXTURE / "app" / "assets" / "global" / res / "texture.png", "x");
}

TEST(ManifestCheckTest, CollectsCompletePathsFromCode) {
  MakeFixture();
  const fs::path FIXTURE = FixtureDir();
  // The expected order is alphabetical, not that of the source, where Unlock.mp3 comes first.
  EXPECT_EQ(CollectCodePaths(FIXTURE / "src"),
            (std::vector<std::string>{"assets/global/", "assets/hud/skeleton.json", "assets/sounds/Unlock.mp3"}));
}

TEST(ManifestCheckTest, ExpandsResolutionCharsetAndFont) {
  MakeFixture();
  const fs::path FIXTURE = FixtureDir();
  const auto paths = ReadManifest(FIXTURE / "manifest.txt");
  // RES turns the texture line into 2 paths, and the font line gives 3 charsets x 3 faces x 2
  // resolutions = 18. The comment, the blank line and the pending "?" line add none.
  ASSERT_EQ(paths.size(), 2u + 3 * 3 * 2);
  EXPECT_EQ(paths[0], "assets/global/low/texture.png");
  EXPECT_EQ(paths[1], "assets/global/high/texture.png");
  // FONT stands for the folder and the file name alike, and both must get the same face.
  EXPECT_NE(std::find(paths.begin(), paths.end(), "assets/fonts/russian/VuzazeroShadow/high/VuzazeroShadow.xml"),
            paths.end());
  EXPECT_EQ(ReadPending(FIXTURE / "manifest.txt"), std::vector<std::string>{"assets/maps/"});
  const auto missing = MissingPaths(FIXTURE / "app", paths);
  EXPECT_EQ(missing.size(), 18u);  // no font was built in the fixture
}

// Runs assetc with its error stream sent to a file and waits for it to end. Returns the exit code,
// or -1 if the program could not be started or was ended by a signal.
int RunAssetc(const std::vector<std::string>& args, const fs::path& errors) {
  std::vector<std::string> all = {HW_ASSETC};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, which must not change until the spawn is done.
  // The null pointer added afterwards ends the list, as posix_spawn requires.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 2 is the error stream. O_TRUNC drops the previous run's text, so a test reads only
  // the messages of its latest run.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The build step itself: it passes on the complete tree and fails, naming the file, once a
// referenced asset is removed.
TEST(ManifestCheckTest, BuildStepFailsNamingTheRemovedFile) {
  MakeFixture();
  const fs::path FIXTURE = FixtureDir();
  // The HUD bundle is pending: code may name its files before they are built.
  WriteText(FIXTURE / "small-manifest.txt", "assets/global/RES/texture.png\n?assets/hud/\n");
  const std::vector<std::string> args = {"manifest",
                                         "--root",
                                         (FIXTURE / "app").string(),
                                         "--list",
                                         (FIXTURE / "small-manifest.txt").string(),
                                         "--code",
                                         (FIXTURE / "src").string()};
  fs::create_directories(FIXTURE / "app" / "assets" / "global");
  const fs::path errors = FIXTURE / "errors.txt";
  // The code names three paths: the global folder and the sound exist, and the HUD skeleton falls
  // under the pending entry.
  EXPECT_EQ(RunAssetc(args, errors), 0) << ReadText(errors);
  fs::remove(FIXTURE / "app" / "assets" / "sounds" / "Unlock.mp3");
  EXPECT_EQ(RunAssetc(args, errors), 1);
  const std::string message = ReadText(errors);
  EXPECT_NE(message.find("assets/sounds/Unlock.mp3"), std::string::npos) << message;
  // The textures are still there, so the message must not name them.
  EXPECT_EQ(message.find("texture.png"), std::string::npos) << message;
}

TEST(ManifestCheckTest, RealManifestIsSatisfiedByTheBuiltTree) {
  // ReadManifest leaves out the "?" entries, so a bundle that is still pending does not fail this
  // test.
  EXPECT_EQ(MissingPaths(test::AppDir(), ReadManifest(test::SourceDir() / "manifest.txt")), std::vector<std::string>{});
}

}  // namespace
}  // namespace tools::assetc
