/*
 * Checks a source tree's Markdown documents against the tree and against the program's help text,
 * and returns each mismatch as a finding with its document, line and message. ReadTree gathers the
 * input: the README, the documents in docs, the example scripts and the build folders named by the
 * CMake presets. CheckDocs then compares the README's options table with the help, resolves the
 * code spans that look like paths, and looks for every example script in the README.
 */
#include "docs/DocsCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace fd::docs {

namespace fs = std::filesystem;

namespace {

// Extensions of the files the tree keeps; a bare name with another one (a log, a library, a data
// file a run writes) is taken for a file a build or a run makes, not one of the tree.
constexpr std::array<std::string_view, 13> kTreeExtensions = {
    "h", "hpp", "cpp", "cmake", "txt", "md", "json", "sh", "py", "png", "yml", "yaml", "cfg"};

// The source folders whose programs a build folder mirrors (build/<preset>/src/app/farrowdale).
constexpr std::array<std::string_view, 4> kProgramRoots = {"src", "tests", "tools", "bench"};

// A line and its number, counted from 1. The text is a view into the document, which has to
// outlive it.
struct Line {
    int number = 0;
    std::string_view text;
};

std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.push_back({++number, text.substr(start, stop - start)});
        // Without a closing newline stop is the text's size, so start passes the end and the loop
        // stops.
        start = stop + 1;
    }
    return lines;
}

std::string_view Trim(std::string_view text) {
    // The cast matters for bytes above 127, as in UTF-8 text: std::isspace is undefined for
    // negative values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// Opening and closing fences are not told apart, nor the two markers from each other; callers flip
// a flag at each fence line.
bool IsFence(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    return trimmed.starts_with("```") || trimmed.starts_with("~~~");
}

// The code spans of one line: a run of backticks opens a span that the next run of as many closes;
// a run that nothing closes is plain text.
std::vector<std::string_view> CodeSpans(std::string_view line) {
    // The first position at or after from that is no backtick, or the line's size when the
    // backticks run to its end.
    const auto runEnd = [line](std::size_t from) {
        const std::size_t end = line.find_first_not_of('`', from);
        return end == std::string_view::npos ? line.size() : end;
    };
    std::vector<std::string_view> spans;
    std::size_t at = 0;
    while ((at = line.find('`', at)) != std::string_view::npos) {
        const std::size_t content = runEnd(at);
        const std::size_t ticks = content - at;
        std::size_t close = content;
        // Passes over runs of another length, so a single backtick inside a span opened by two
        // stays part of the span.
        while ((close = line.find('`', close)) != std::string_view::npos && runEnd(close) - close != ticks) {
            close = runEnd(close);
        }
        if (close == std::string_view::npos) {
            // Goes on right after the unclosed run, so that a later run of the line can still open
            // a span.
            at = content;
            continue;
        }
        spans.push_back(Trim(line.substr(content, close - content)));
        at = close + ticks;
    }
    return spans;
}

// Each line outside fenced blocks with its code spans.
template <typename Visit>
void ForEachSpan(std::string_view text, Visit&& visit) {
    bool fenced = false;
    for (const Line& line : Lines(text)) {
        // The fence line itself is not visited, whichever end of the block it is.
        if (IsFence(line.text)) {
            fenced = !fenced;
            continue;
        }
        if (fenced) {
            continue;
        }
        for (const std::string_view span : CodeSpans(line.text)) {
            visit(line.number, span);
        }
    }
}

std::string Quoted(std::string_view form) {
    return "`" + std::string(form) + "`";
}

// A form without a space is returned whole: find gives npos and min cuts it to the size. "--seed
// <n>" gives "--seed".
std::string FirstWord(std::string_view form) {
    return std::string(form.substr(0, std::min(form.find(' '), form.size())));
}

// The cells of a table row: "| a | b |" gives "a", "b".
std::vector<std::string_view> Cells(std::string_view row) {
    row = Trim(row);
    if (row.starts_with('|')) {
        row.remove_prefix(1);
    }
    if (row.ends_with('|')) {
        row.remove_suffix(1);
    }
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    bool inCode = false;
    // Runs one step past the last character to push the last cell. An empty row therefore still
    // gives one empty cell, and callers can take front() without a check.
    for (std::size_t i = 0; i <= row.size(); ++i) {
        if (i < row.size() && row[i] == '`') {
            inCode = !inCode;
        }
        // A bar inside a code span or after a backslash belongs to the cell's text and does not
        // split it.
        if (i == row.size() || (row[i] == '|' && !inCode && (i == 0 || row[i - 1] != '\\'))) {
            cells.push_back(Trim(row.substr(start, i - start)));
            start = i + 1;
        }
    }
    return cells;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsPathCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '/' || c == '-' ||
           c == '+';
}

// Only the last component counts: "src/main.cpp" gives "cpp", while "a.b/c" gives nothing.
std::string_view Extension(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    // A name that is all extension (".cpp") or has none.
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return last.substr(dot + 1);
}

bool IsTreeExtension(std::string_view extension) {
    return std::find(kTreeExtensions.begin(), kTreeExtensions.end(), extension) != kTreeExtensions.end();
}

// The overloads with an error code do not throw; a path that cannot be examined counts as absent.
bool Exists(const fs::path& path, bool folder) {
    std::error_code error;
    return folder ? fs::is_directory(path, error) : fs::exists(path, error);
}

// Every tail of every path of the tree, a component at a time ("src/app/main.cpp", "app/main.cpp",
// "main.cpp"), files and folders apart; the build folders and the repository's own records are
// left out.
struct TreeTails {
    std::set<std::string> files;
    std::set<std::string> folders;
};

TreeTails TailsOfTree(const fs::path& root) {
    TreeTails tails;
    std::error_code error;
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        const std::string name = walk->path().filename().string();
        // Only the top level is left out; a folder named build further down is walked like the
        // others.
        if (walk.depth() == 0 && (name == "build" || name == ".git")) {
            walk.disable_recursion_pending();
            continue;
        }
        std::set<std::string>& into = walk->is_directory(error) ? tails.folders : tails.files;
        const std::string relative = walk->path().lexically_relative(root).generic_string();
        // For "src/app/main.cpp" the position goes 0, 3, 7 and inserts the whole path,
        // "app/main.cpp" and "main.cpp". Position 0 is the start of the path and not a slash, so
        // nothing is skipped there.
        for (std::size_t at = 0; at != std::string::npos; at = relative.find('/', at + 1)) {
            into.insert(relative.substr(at == 0 ? 0 : at + 1));
        }
    }
    return tails;
}

// Why the build path `path` (it starts with "build/") names nothing a build makes; empty when it
// may.
std::string BuildPathFault(std::string_view path, const DocsInput& input) {
    std::string_view rest = path.substr(std::string_view("build/").size());
    const bool folder = rest.ends_with('/');
    if (folder) {
        rest.remove_suffix(1);
    }
    if (rest.empty()) {
        return {};
    }
    const std::size_t slash = rest.find('/');
    // Put together in the form the presets' folders are stored in: "build/debug/src/app" gives
    // "build/debug".
    const std::string buildFolder = "build/" + std::string(rest.substr(0, slash));
    if (!input.buildFolders.contains(buildFolder)) {
        return buildFolder + " is no preset's build folder";
    }
    if (slash == std::string_view::npos) {
        return {};
    }
    const std::string_view inside = rest.substr(slash + 1);
    const std::string_view top = inside.substr(0, std::min(inside.find('/'), inside.size()));
    // Only the mirrored source folders can be compared with the tree; whatever else lies in a
    // known build folder is accepted.
    if (std::find(kProgramRoots.begin(), kProgramRoots.end(), top) == kProgramRoots.end()) {
        return {};
    }
    // The program's source folder: all of it for a folder, else all but its last part.
    const std::size_t last = inside.rfind('/');
    // For "build/debug/src/app/tool" the folder src/app has to exist and tool is taken for the
    // program; "build/debug/src/app/" names that folder itself.
    const std::string_view source =
        folder || last == std::string_view::npos ? inside : inside.substr(0, last);
    if (!Exists(input.root / source, true)) {
        return "no source folder " + std::string(source) + "/ makes it";
    }
    return {};
}

// Decides whether a span names something in the tree, either as a tail of some path or relative to
// the document's own folder. A span that ends in a slash can only match a folder.
bool ResolvesInTree(std::string_view span, const fs::path& documentFolder, const TreeTails& tails) {
    const bool folder = span.ends_with('/');
    std::string path(span);
    if (folder) {
        // The stored tails have no slash at the end, so it is removed before the lookup.
        path.pop_back();
    }
    // A path without an extension may name a class by its files: "debug/MemoryObserver" matches
    // when debug/MemoryObserver.h or debug/MemoryObserver.cpp exists.
    const bool classPath = !folder && Extension(path).empty();
    const auto isFile = [&](const std::string& tail) {
        return tails.files.contains(tail) || Exists(documentFolder / tail, false);
    };
    if (tails.folders.contains(path) || Exists(documentFolder / path, true)) {
        return true;
    }
    return !folder && (isFile(path) || (classPath && (isFile(path + ".h") || isFile(path + ".cpp"))));
}

// Takes the tails from the caller, so that one walk of the tree can serve several documents.
std::vector<Finding> CheckPathsWith(const Document& doc, const DocsInput& input, const TreeTails& tails) {
    std::vector<Finding> findings;
    const fs::path documentFolder = (input.root / doc.name).parent_path();
    ForEachSpan(doc.text, [&](int line, std::string_view span) {
        if (!LooksLikePath(span)) {
            return;
        }
        if (span == "build" || span.starts_with("build/")) {
            if (std::string fault = BuildPathFault(span, input); !fault.empty()) {
                findings.push_back({doc.name, line, "path " + Quoted(span) + " under build/: " + fault});
            }
            return;
        }
        if (!ResolvesInTree(span, documentFolder, tails)) {
            findings.push_back(
                {doc.name, line, "path " + Quoted(span) + " is no file or folder of the tree"});
        }
    });
    return findings;
}

// A file that cannot be opened gives an empty string, so a missing document is checked like an
// empty one.
std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string Finding::Text() const {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
}

// An option's form ends at the first double space, where its description starts: "  --seed <n>
// Sets the seed" gives "--seed <n>".
std::vector<std::string> HelpOptionForms(std::string_view help) {
    std::vector<std::pair<std::size_t, std::string>> optionLines;
    for (const Line& line : Lines(help)) {
        const std::size_t indent = line.text.find_first_not_of(' ');
        if (indent == std::string_view::npos || line.text[indent] != '-') {
            continue;
        }
        const std::string_view rest = line.text.substr(indent);
        optionLines.emplace_back(indent,
                                 std::string(Trim(rest.substr(0, std::min(rest.find("  "), rest.size())))));
    }
    // Only lines at the smallest indent count as options. A description that wraps onto a deeper
    // line starting with a dash is dropped this way.
    std::size_t smallest = std::string_view::npos;
    for (const auto& [indent, form] : optionLines) {
        smallest = std::min(smallest, indent);
    }
    std::vector<std::string> forms;
    for (auto& [indent, form] : optionLines) {
        if (indent == smallest) {
            forms.push_back(std::move(form));
        }
    }
    return forms;
}

std::vector<Finding> CheckOptionsTable(const Document& readme, std::string_view help) {
    std::vector<Finding> findings;
    const std::vector<std::string> helpForms = HelpOptionForms(help);
    // Without help options every row of the table would be reported as unknown, so one finding
    // that quotes the help's first line replaces them all.
    if (helpForms.empty()) {
        const std::string_view first = help.substr(0, std::min(help.find('\n'), help.size()));
        findings.push_back(
            {readme.name, 0,
             "farrowdale --help printed no option lines (it printed \"" + std::string(first) + "\")"});
        return findings;
    }
    // The table: its header line and its rows, each with its line.
    int headerLine = 0;
    std::vector<Line> rows;
    bool fenced = false;
    bool inTable = false;
    for (const Line& line : Lines(readme.text)) {
        if (IsFence(line.text)) {
            fenced = !fenced;
        }
        const bool tableLine = !fenced && Trim(line.text).starts_with('|');
        if (headerLine == 0) {
            // Only the first line of a table can be its header. inTable tells whether the line
            // before was part of a table, so a later row whose first cell reads "option" is not
            // mistaken for one.
            if (tableLine && !inTable) {
                const std::vector<std::string_view> cells = Cells(line.text);
                if (!cells.empty() && Lower(cells.front()) == "option") {
                    headerLine = line.number;
                }
            }
            inTable = tableLine;
            continue;
        }
        // The table ends at the first line that does not start with a bar; later tables are not
        // read.
        if (!tableLine) {
            break;
        }
        const std::string_view first = Cells(line.text).front();
        // Drops the separator row under the header, whose first cell holds nothing but dashes,
        // colons and spaces.
        if (first.find_first_not_of("-: ") != std::string_view::npos) {
            rows.push_back(line);
        }
    }
    if (headerLine == 0) {
        findings.push_back(
            {readme.name, 0, "has no options table (a table whose first column is headed \"option\")"});
        return findings;
    }
    std::map<std::string, std::string> helpFormByName;
    for (const std::string& form : helpForms) {
        // emplace keeps the first form when two forms share a name.
        helpFormByName.emplace(FirstWord(form), form);
    }
    // The forms that need no missing-option finding: those the table gives, and the help's form of
    // each option it gives differently.
    std::set<std::string> listed;
    for (const Line& row : rows) {
        const std::vector<std::string_view> spans = CodeSpans(Cells(row.text).front());
        const auto isOption = [](std::string_view span) { return span.starts_with('-'); };
        if (std::none_of(spans.begin(), spans.end(), isOption)) {
            findings.push_back({readme.name, row.number, "options table row names no option in backticks"});
            continue;
        }
        for (const std::string_view span : spans) {
            if (!isOption(span)) {
                continue;
            }
            const std::string form(span);
            if (!listed.insert(form).second) {
                findings.push_back({readme.name, row.number, "option " + Quoted(form) + " is listed twice"});
                continue;
            }
            if (std::find(helpForms.begin(), helpForms.end(), form) != helpForms.end()) {
                continue;
            }
            const auto sameName = helpFormByName.find(FirstWord(form));
            if (sameName != helpFormByName.end()) {
                // With "--seed" in the table and "--seed <n>" in the help, the help's form is
                // marked as listed too; otherwise the loop below would report the same option
                // again as missing.
                listed.insert(sameName->second);
                findings.push_back(
                    {readme.name, row.number,
                     "option " + Quoted(form) + " is " + Quoted(sameName->second) + " in farrowdale --help"});
            } else {
                findings.push_back({readme.name, row.number,
                                    "option " + Quoted(form) + " is not one farrowdale --help prints"});
            }
        }
    }
    // A missing option has no row of its own, so its finding points at the table's header line.
    for (const std::string& form : helpForms) {
        if (!listed.contains(form)) {
            findings.push_back({readme.name, headerLine,
                                "option " + Quoted(form) +
                                    ", which farrowdale --help prints, is missing from "
                                    "the options table"});
        }
    }
    return findings;
}

// Keeps prose and code out of the path check. "src/app" passes because of its slash and "main.cpp"
// because of its extension; "run.log", "MemoryObserver" and "std::string" do not.
bool LooksLikePath(std::string_view span) {
    if (span.empty() || !std::all_of(span.begin(), span.end(), IsPathCharacter)) {
        return false;
    }
    // Absolute paths, command-line options and patterns with "..." or "Xxx" in them are not looked
    // up in the tree.
    if (span.starts_with('/') || span.starts_with('-') || span.find("...") != std::string_view::npos ||
        span.find("Xxx") != std::string_view::npos) {
        return false;
    }
    // A step up out of the tree ("../") is a rule about paths, not a path.
    if (span == ".." || span.starts_with("../") || span.find("/../") != std::string_view::npos) {
        return false;
    }
    return span.find('/') != std::string_view::npos || IsTreeExtension(Extension(span));
}

std::vector<Finding> CheckPaths(const Document& doc, const DocsInput& input) {
    return CheckPathsWith(doc, input, TailsOfTree(input.root));
}

std::vector<Finding> CheckInputScriptsListed(const Document& readme,
                                             const std::vector<std::string>& scripts) {
    std::set<std::string> named;
    int firstLine = 0;
    ForEachSpan(readme.text, [&](int line, std::string_view span) {
        const std::size_t slash = span.rfind('/');
        const std::string name(slash == std::string_view::npos ? span : span.substr(slash + 1));
        // A script counts when it is named alone or directly under scripts/input; the same file
        // name under another folder does not.
        if (slash != std::string_view::npos && span.substr(0, slash) != "scripts/input") {
            return;
        }
        if (std::find(scripts.begin(), scripts.end(), name) != scripts.end()) {
            named.insert(name);
            // Keeps the line of the first script named, so that findings point to where the list
            // starts; it stays 0 when the document names none.
            firstLine = firstLine == 0 ? line : firstLine;
        }
    });
    std::vector<Finding> findings;
    for (const std::string& script : scripts) {
        if (!named.contains(script)) {
            findings.push_back(
                {readme.name, firstLine, "the example script scripts/input/" + script + " is not listed"});
        }
    }
    return findings;
}

std::vector<Finding> CheckDocs(const DocsInput& input) {
    std::vector<Finding> findings = CheckOptionsTable(input.readme, input.help);
    // Collected once for all documents, since each collection walks the whole tree.
    const TreeTails tails = TailsOfTree(input.root);
    const auto add = [&findings](std::vector<Finding> more) {
        findings.insert(findings.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    };
    add(CheckPathsWith(input.readme, input, tails));
    for (const Document& doc : input.docs) {
        add(CheckPathsWith(doc, input, tails));
    }
    add(CheckInputScriptsListed(input.readme, input.inputScripts));
    return findings;
}

DocsInput ReadTree(const fs::path& root, std::string help) {
    DocsInput input;
    input.root = root;
    input.help = std::move(help);
    input.readme = {"README.md", ReadFile(root / "README.md")};
    std::error_code error;
    // With the error code, a missing folder gives an iterator that is already at its end, so the
    // loop does not run.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "docs", error)) {
        if (entry.path().extension() == ".md") {
            input.docs.push_back({"docs/" + entry.path().filename().string(), ReadFile(entry.path())});
        }
    }
    // Directory order is unspecified; sorting by name keeps the order of the findings the same
    // from run to run.
    std::sort(input.docs.begin(), input.docs.end(),
              [](const Document& a, const Document& b) { return a.name < b.name; });
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "scripts" / "input", error)) {
        if (entry.path().extension() == ".txt") {
            input.inputScripts.push_back(entry.path().filename().string());
        }
    }
    std::sort(input.inputScripts.begin(), input.inputScripts.end());
    // The false argument turns off exceptions: text that is not valid JSON gives a discarded
    // value, which is no object, and buildFolders stays empty.
    const nlohmann::json presets =
        nlohmann::json::parse(ReadFile(root / "CMakePresets.json"), nullptr, false);
    const auto configure = presets.is_object() ? presets.find("configurePresets") : presets.end();
    if (presets.is_object() && configure != presets.end() && configure->is_array()) {
        constexpr std::string_view kSourceDir = "${sourceDir}/";
        for (const nlohmann::json& preset : *configure) {
            // A preset without a binaryDir gives an empty string and adds nothing.
            // "${sourceDir}/build/debug" is stored as "build/debug", the form that BuildPathFault
            // looks up.
            const std::string binaryDir = preset.value("binaryDir", std::string());
            if (binaryDir.starts_with(kSourceDir)) {
                input.buildFolders.insert(binaryDir.substr(kSourceDir.size()));
            }
        }
    }
    return input;
}

}  // namespace fd::docs
