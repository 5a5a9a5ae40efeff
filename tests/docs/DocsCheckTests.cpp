// The docs check: the README's options table against the game's `--help`, the paths the README and
// docs/ name against the tree, and the example input scripts against the README's list of them.
// The first test runs it over this tree; the others show, on trees of their own, what it catches.
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "docs/DocsCheck.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// Runs the game with `--help`, catches what it prints and hands that text, with the tree read by
// ReadTree, to CheckDocs, which must find nothing. The remaining tests need no game: they write
// small trees into a TempFolder or build Document values by hand, then call the checks one at a
// time or all together. Findings are mostly compared as text through Texts, so the wording, the
// line numbers and the order of the findings are all part of what these tests pin down.
extern char** environ;

namespace fd::docs {
namespace {

// What one run of the game left behind; a run that never got going is told by exitCode, with the
// reason in `output`.
struct HelpRun {
    // Stays -1 when the pipe or the spawn fails, and is -1 too when the child is ended by a
    // signal, so a test for 0 covers these cases as well.
    int exitCode = -1;
    // Standard output and error together.
    std::string output;
};

// Spawns the game with its output tied to a pipe, reads the pipe to its end, then reaps the child.
// Failures come back in the result and not as a test failure, so the caller must check exitCode
// before it uses `output`.
HelpRun RunGameHelp() {
    HelpRun run;
    std::array<int, 2> pipeEnds{};
    // O_CLOEXEC keeps the two original ends out of the child; the copies made by adddup2 below do
    // not carry the flag and stay open there.
    if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        run.output = "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input, a game that reads standard input gets end of file at once and
    // cannot hang the test on a terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // argv wants writable `char*`, so the literals are copied into strings; both must outlive the
    // spawn call.
    std::string program = FD_GAME_EXECUTABLE;
    std::string option = "--help";
    std::array<char*, 3> argv = {program.data(), option.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself and takes the program as a path, without a
    // search through PATH.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end has to be closed before the read loop: read reports end of file only
    // once no write end is open, so with this one left open the loop would wait forever.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        run.output = "cannot start " + program;
        return run;
    }
    std::array<char, 4096> buffer{};
    // The pipe is drained before waitpid. The other way round, a child that prints more than the
    // pipe holds would block on its write while the parent waits for it to exit.
    while (true) {
        const ssize_t got = ::read(pipeEnds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // 0 is end of file; a read error other than EINTR also ends the loop and keeps what has
        // been read so far.
        if (got <= 0) {
            break;
        }
        run.output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // The body is empty on purpose: a wait broken off by a signal is simply tried again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Keeps the order of the findings, so a comparison with an expected list also checks the order in
// which the checks report.
std::vector<std::string> Texts(const std::vector<Finding>& findings) {
    std::vector<std::string> texts;
    for (const Finding& finding : findings) {
        texts.push_back(finding.Text());
    }
    return texts;
}

// Gives each finding an indented line of its own, for the tail of a failure message; no findings
// give an empty string.
std::string Listed(const std::vector<Finding>& findings) {
    std::string listed;
    for (const Finding& finding : findings) {
        listed += "\n  " + finding.Text();
    }
    return listed;
}

TEST(DocsCheck, ReadmeAndDocsAgreeWithTheGameAndTheTree) {
    const HelpRun help = RunGameHelp();
    // The asserts come before the check because empty input could pass unnoticed: with no scripts
    // read, for instance, there is no script that could be reported as unlisted.
    ASSERT_EQ(help.exitCode, 0) << FD_GAME_EXECUTABLE << " --help:\n" << help.output;
    const DocsInput input = ReadTree(FD_SOURCE_DIR, help.output);
    ASSERT_FALSE(input.readme.text.empty()) << "no README.md in " << FD_SOURCE_DIR;
    ASSERT_FALSE(input.inputScripts.empty()) << "no scripts in " << FD_SOURCE_DIR << "/scripts/input";
    ASSERT_FALSE(input.buildFolders.empty()) << "no build folders read from CMakePresets.json";
    const std::vector<Finding> findings = CheckDocs(input);
    EXPECT_TRUE(findings.empty()) << "what the docs say and the tree or the game does not:"
                                  << Listed(findings);
}

// A tree of its own: a README with one fault of each kind, an example script it leaves out and a
// help that prints one option more than the README's table lists.
TEST(DocsCheck, NamesEachFaultOfABrokenReadmeWithItsLine) {
    const fd::testing::TempFolder tree;
    tree.Write("CMakePresets.json",
               R"({"configurePresets": [{"name": "dev", "binaryDir": "${sourceDir}/build/dev"}]})");
    tree.Write("src/app/main.cpp", "");
    tree.Write("docs/GUIDE.md", "See `src/app/main.cpp` and `src/app/Gone.cpp`.\n");
    tree.Write("scripts/input/accept.txt", "");
    tree.Write("scripts/input/merge.txt", "");
    tree.Write("README.md",
               "# Game\n"                                                                     // 1
               "\n"                                                                           // 2
               "Scripts: `accept.txt`, in `scripts/input/`.\n"                                // 3
               "\n"                                                                           // 4
               "| option | what it does |\n"                                                  // 5
               "|---|---|\n"                                                                  // 6
               "| `--frames N` | frames to run |\n"                                           // 7
               "| `--fps RATE` | frame rate |\n"                                              // 8
               "| `--turbo` | faster |\n"                                                     // 9
               "\n"                                                                           // 10
               "The entry point is `src/app/main.cpp`; the loop is in `src/app/Loop.cpp`.\n"  // 11
               "```sh\n"                                                                      // 12
               "cat `src/app/NotChecked.cpp`\n"                                               // 13
               "```\n");                                                                      // 14
    // `--log-ui` is the option the README's table lacks. The "(default 60" line continues the text
    // above it and is no option, though it mentions one.
    const std::string help =
        "usage: farrowdale [--frames N] [--fps N] [--log-ui]\n"
        "  --frames N  run N frames and exit\n"
        "  --fps N     frames per second\n"
        "                (default 60, see --frames)\n"
        "  --log-ui    log the UI channel too\n";

    const std::vector<std::string> expected = {
        "README.md:8: option `--fps RATE` is `--fps N` in farrowdale --help",
        "README.md:9: option `--turbo` is not one farrowdale --help prints",
        "README.md:5: option `--log-ui`, which farrowdale --help prints, is missing from the options table",
        "README.md:11: path `src/app/Loop.cpp` is no file or folder of the tree",
        "docs/GUIDE.md:1: path `src/app/Gone.cpp` is no file or folder of the tree",
        "README.md:3: the example script scripts/input/merge.txt is not listed",
    };
    EXPECT_EQ(Texts(CheckDocs(ReadTree(tree.Path(), help))), expected);
}

TEST(DocsCheck, ReadmeWithoutAnOptionsTableOrAHelpWithoutOptionsIsAFault) {
    const Document readme{"README.md", "| name | value |\n|---|---|\n| `--frames N` | x |\n"};
    EXPECT_EQ(Texts(CheckOptionsTable(readme, "  --frames N  run\n")),
              std::vector<std::string>{
                  "README.md: has no options table (a table whose first column is headed \"option\")"});
    // The heading is written "Option" here, so its case must not matter.
    const Document withTable{"README.md", "| Option | |\n|---|---|\n| `--frames N` | x |\n"};
    EXPECT_EQ(Texts(CheckOptionsTable(withTable, "farrowdale: unknown option --help\n")),
              std::vector<std::string>{"README.md: farrowdale --help printed no option lines (it printed "
                                       "\"farrowdale: unknown option --help\")"});
    // The same table against a help that does list the option: the fault above came from the help
    // and not from the table.
    EXPECT_TRUE(CheckOptionsTable(withTable, "  --frames N  run\n").empty());
}

TEST(DocsCheck, HelpOptionLinesAreThoseAtTheSmallestIndent) {
    // The smallest indent of a line starting with "-" is 2, so the `--frames` line at 6 is
    // description. The wrapped usage line starts with "[" and does not count. In "-h, --help  this
    // text" the single space after the comma does not end the form, the double one does.
    const std::string help =
        "usage: farrowdale [--frames N] [--window [--window-scale S]]\n"
        "                  [--exit-at-main]\n"
        "  --frames N  run N frames and exit\n"
        "  --window-scale S  the window's size\n"
        "      --frames is counted from the start\n"
        "  --exit-at-main  exit at once, whatever else is given (measures process start and\n"
        "                  library loading)\n"
        "  -h, --help  this text\n";
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(HelpOptionForms(help),
              (std::vector<std::string>{"--frames N", "--window-scale S", "--exit-at-main", "-h, --help"}));
}

TEST(DocsCheck, WhatLooksLikeAPath) {
    struct Case {
        std::string_view span;
        bool path;
    };
    // Only the shape of the text is judged, with no tree to look in, so `true` does not mean that
    // the file exists.
    const std::vector<Case> cases = {
        {"scripts/run.sh", true},
        {"src/platform/", true},
        {".ci/run", true},
        {"accept-agreement.txt", true},
        {"ScriptedInput.cpp", true},
        {"city/map/BuildingService", true},
        {"build/release/src/app/farrowdale", true},
        {"scripts/run.sh --frames 600", false},  // a command line
        {"--input", false},
        {".cpp", false},                   // an extension
        {"prefs.json.corrupt.1", false},   // no extension the tree keeps
        {"links.log", false},              // a file a build writes
        {"src/contracts/<unit>/", false},  // a pattern
        {"platform/*", false},
        {"<build>/.../Unity/unity_N_cxx.cxx", false},
        {"IXxxEndpoints.h", false},
        {"../", false},  // a rule about include paths
        {"/proc/<pid>/status", false},
        {"/v1/user/building", false},  // a server path
        {"https://farrowdale.example/en/terms", false},
        {"~/.local/share/fd-client", false},
        {"$XDG_DATA_HOME/fd-client", false},
        {"\"support/Name.h\"", false},  // an include line's form
        {"fd::engine::Engine::Tick", false},
        {"CityHall", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LooksLikePath(c.span), c.path) << "`" << c.span << "`";
    }
}

TEST(DocsCheck, WherePathsAreLookedUp) {
    // Each file is here for the folders it creates as much as for itself: bench/CMakeLists.txt,
    // for example, makes bench/ exist for the benchmark program's case.
    const fd::testing::TempFolder tree;
    tree.Write("README.md", "");
    tree.Write("src/city/map/BuildingService.h", "");
    tree.Write("src/platform/engine/Engine.cpp", "");
    tree.Write("tests/support/WholeGame.h", "");
    tree.Write("tools/localserver/data/README.md", "");
    tree.Write("docs/PERFORMANCE.md", "");
    tree.Write("docs/pictures/city.png", "");
    tree.Write("bench/CMakeLists.txt", "");
    // Filled by hand without ReadTree, so that the build folders can be named without a presets
    // file.
    DocsInput input;
    input.root = tree.Path();
    input.buildFolders = {"build/dev", "build/release"};
    struct Case {
        std::string_view name;
        std::string_view span;
        bool found;
    };
    // Under build/ the path itself is not looked up: `build/release/localserver.log` passes
    // because build/release is a known build folder, while
    // `build/release/tools/frametrace/frametrace` fails because the tree has no tools/frametrace.
    const std::vector<Case> cases = {
        {"from the root", "src/platform/engine/Engine.cpp", true},
        {"a folder", "src/platform/", true},
        {"a file named as a folder", "src/platform/engine/Engine.cpp/", false},
        {"from the include root src/", "platform/engine/Engine.cpp", true},
        {"from the include root tests/", "support/WholeGame.h", true},
        {"from a unit's folder", "data/README.md", true},
        {"a tail whose folders are not the tree's", "engine/platform/Engine.cpp", false},
        {"a bare folder name", "engine/", true},
        {"from the document's folder", "pictures/city.png", true},
        {"a class by its header", "city/map/BuildingService", true},
        {"a class by its header, gone", "city/map/MapService", false},
        {"a bare name anywhere in the tree", "Engine.cpp", true},
        {"a bare name nowhere in the tree", "Engines.cpp", false},
        {"a missing file", "src/platform/engine/Frame.cpp", false},
        {"a preset's build folder", "build/dev", true},
        {"the folder of builds", "build/", true},
        {"a program of the build", "build/release/src/platform/engine/fd_engine", true},
        {"a file a build writes", "build/release/localserver.log", true},
        {"a build folder no preset makes", "build/nightly/src/app/farrowdale", false},
        {"a program whose source folder is gone", "build/release/tools/frametrace/frametrace", false},
        {"a benchmark program", "build/release/bench/fd_bench", true},
    };
    for (const Case& c : cases) {
        // The document sits in docs/, which is why `pictures/city.png` resolves to
        // docs/pictures/city.png.
        const Document doc{"docs/GUIDE.md", "Read `" + std::string(c.span) + "`.\n"};
        // No finding counts as found. A span that does not look like a path would give none
        // either, so a new case needs a span that LooksLikePath accepts.
        EXPECT_EQ(CheckPaths(doc, input).empty(), c.found)
            << c.name << ": `" << c.span << "`" << Listed(CheckPaths(doc, input));
    }
}

TEST(DocsCheck, CodeSpansOfEveryFormAreRead) {
    const fd::testing::TempFolder tree;
    tree.Write("README.md", "");
    DocsInput input;
    input.root = tree.Path();
    const Document doc{"README.md",
                       "Double ``src/a.h`` and `src/b.h`, `` `src/c.h` `` in ticks, an open `src/d.h\n"
                       "  ```sh\n"
                       "  `src/fenced.h`\n"
                       "  ```\n"
                       "| `src/e.h` | `x|y` |\n"};
    EXPECT_EQ(Texts(CheckPaths(doc, input)),
              (std::vector<std::string>{
                  "README.md:1: path `src/a.h` is no file or folder of the tree",
                  "README.md:1: path `src/b.h` is no file or folder of the tree",
                  "README.md:5: path `src/e.h` is no file or folder of the tree",
              }));
}

TEST(DocsCheck, ScriptsCountAsListedByNameOrByTheirPathOnly) {
    const std::vector<std::string> scripts = {"accept.txt", "merge.txt", "split.txt"};
    // split.txt appears twice, yet neither counts: once under another folder, once inside a fence.
    const Document readme{"README.md",
                          "Run `scripts/input/accept.txt`.\n"
                          "- `merge.txt`: merges\n"
                          "- `other/split.txt` is another file\n"
                          "```\n"
                          "scripts/run.sh --input scripts/input/split.txt\n"
                          "```\n"};
    EXPECT_EQ(
        Texts(CheckInputScriptsListed(readme, scripts)),
        std::vector<std::string>{"README.md:1: the example script scripts/input/split.txt is not listed"});
}

}  // namespace
}  // namespace fd::docs
