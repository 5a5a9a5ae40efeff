#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fd::docs {

// One thing the docs state that the tree or the game does not bear out.
struct Finding {
    // The document, relative to the tree's root ("README.md", "docs/TESTING.md").
    std::string file;
    // 1-based; 0 when the fault has no line of its own (something the document leaves out).
    int line = 0;
    std::string what;

    // "README.md:12: what", or "README.md: what" without a line.
    std::string Text() const;
};

struct Document {
    std::string name;  // relative to the tree's root
    std::string text;
};

// What the check reads: the README, the other documents, what the game's `--help` prints, the
// example input scripts and the tree the paths are looked up in.
struct DocsInput {
    std::filesystem::path root;
    Document readme;
    std::vector<Document> docs;
    std::string help;
    // File names of scripts/input/ ("accept-agreement.txt").
    std::vector<std::string> inputScripts;
    // Build folders the presets make, relative to the root ("build/dev").
    std::set<std::string> buildFolders;
};

// The option forms the help lists, one per option line ("--frames N", "--log-ui"): a line whose
// first characters after its indent are "-", at the smallest indent such lines have (deeper ones
// go on the description above them); the form runs to the first two spaces. The usage line is no
// option line.
std::vector<std::string> HelpOptionForms(std::string_view help);

// The README's options table against the help: the first Markdown table whose first column is
// headed "option"; each row's first cell holds its form in backticks. Each form the table lists
// must be one the help prints, word for word, and each form the help prints must be in the table.
std::vector<Finding> CheckOptionsTable(const Document& readme, std::string_view help);

// Whether the text of a code span names a file or folder of the tree: one word of path characters
// that holds a "/" or ends in a known extension. Command lines (a space), patterns ("<", "*",
// "..."), addresses ("://", a leading "/"), options, home and variable paths and a bare extension
// are not.
bool LooksLikePath(std::string_view span);

// Every code span of `doc` (outside fenced blocks) that looks like a path must exist: from the
// document's folder, or as the tail of a path of the tree, so that a document may name a file from
// the root (`src/app/main.cpp`), from an include root or a unit's folder (`app/main.cpp`) or by its
// bare name (`main.cpp`); a path without an extension may name a class by its header or source
// (`city/map/BuildingService`); a path that ends in "/" must be a folder. A path under build/ is
// what a build makes: its build folder must be one the presets make, and where the rest names a
// program of the tree (build/<preset>/src/..., tests/, tools/, bench/) that program's source
// folder must exist.
std::vector<Finding> CheckPaths(const Document& doc, const DocsInput& input);

// Every example script must be named in the README, in backticks, by its file name or its path.
std::vector<Finding> CheckInputScriptsListed(const Document& readme, const std::vector<std::string>& scripts);

// All three checks over everything in `input`.
std::vector<Finding> CheckDocs(const DocsInput& input);

// Reads the README, docs/*.md, scripts/input/*.txt and the presets' build folders of the tree at
// `root`; `help` is what the game's `--help` printed.
DocsInput ReadTree(const std::filesystem::path& root, std::string help);

}  // namespace fd::docs
