// injectioncheck <source-root> [--exceptions FILE] [--optional FILE] [--list]
//
// Reads every .h and .cpp under the source root and reports each injected member that its class's
// Inject leaves out, and each Inject that skips the Inject of a base with injected members (see
// InjectionCheck.h). A finding named in the exceptions file is listed but does not fail; an
// exception that names no finding fails, so that mended entries are removed. Exit status 0 when
// nothing fails, 1 otherwise, 2 on a usage or file error.
// With --optional, each member filled through `in.IfBound(...)`, `InjectIfCreatable(in, ...)` or
// under an `if` that asks `HasBinding` must be named in that file (see
// ParseOptionalList), and each entry must name such a member. --list prints what was read instead: each
// class with injected members and where its Inject is.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "injectioncheck/InjectionCheck.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace fd::injectioncheck;
    fs::path root;
    fs::path exceptionsPath;
    fs::path optionalPath;
    bool list = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--exceptions" && index + 1 < argc) {
            exceptionsPath = argv[++index];
        } else if (argument == "--optional" && index + 1 < argc) {
            optionalPath = argv[++index];
        } else if (argument == "--list") {
            list = true;
        } else if (root.empty() && argument.rfind("--", 0) != 0) {
            root = argument;
        } else {
            std::cerr
                << "usage: injectioncheck <source-root> [--exceptions FILE] [--optional FILE] [--list]\n";
            return 2;
        }
    }
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error)) {
        std::cerr << "injectioncheck: no source folder " << root << "\n";
        return 2;
    }

    std::vector<SourceFile> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) {
            continue;
        }
        SourceFile file;
        file.path = fs::relative(path, root).generic_string();
        if (!ReadFile(path, file.text)) {
            std::cerr << "injectioncheck: cannot read " << path << "\n";
            return 2;
        }
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });

    if (list) {
        for (const ClassSummary& summary : Survey(files)) {
            std::cout << summary.file << ":" << summary.line << ": " << summary.name << " Inject at "
                      << (summary.inject.empty() ? std::string("(none)") : summary.inject) << ":";
            for (const std::string& member : summary.members) {
                std::cout << " " << member;
            }
            std::cout << "\n";
        }
        return 0;
    }

    std::string exceptionsText;
    if (!exceptionsPath.empty() && !ReadFile(exceptionsPath, exceptionsText)) {
        std::cerr << "injectioncheck: cannot read " << exceptionsPath << "\n";
        return 2;
    }
    const Report report = ApplyExceptions(Check(files), ParseExceptions(exceptionsText));

    std::size_t optionalFailures = 0;
    if (!optionalPath.empty()) {
        std::string optionalText;
        if (!ReadFile(optionalPath, optionalText)) {
            std::cerr << "injectioncheck: cannot read " << optionalPath << "\n";
            return 2;
        }
        const OptionalList optionalList = ParseOptionalList(optionalText);
        const std::vector<OptionalMember> members = OptionalMembers(files);
        const OptionalReport optional = ApplyOptionalList(members, optionalList);
        for (const std::string& problem : optionalList.errors) {
            std::cout << optionalPath.generic_string() << ": " << problem << "\n";
        }
        for (const OptionalMember& member : optional.unlisted) {
            std::cout << member.file << ":" << member.line << ": " << member.cls << "::" << member.member
                      << " is injected optionally (IfBound, InjectIfCreatable, under HasBinding) but not in "
                         "the optional list: "
                         "inject it with in(...), or "
                         "list it with why the class may run without it ["
                      << member.Key() << "]\n";
        }
        for (const std::string& key : optional.stale) {
            std::cout << optionalPath.generic_string() << ": the optional entry '" << key
                      << "' names no member injected optionally any more: remove it\n";
        }
        std::cout << members.size() << " optional members, " << optional.unlisted.size() << " unlisted, "
                  << optional.stale.size() << " stale optional entries\n";
        optionalFailures = optionalList.errors.size() + optional.unlisted.size() + optional.stale.size();
    }

    for (const std::string& key : report.excepted) {
        std::cout << "excepted: " << key << "\n";
    }
    for (const Finding& finding : report.failures) {
        std::cout << finding.file << ":" << finding.line << ": " << finding.message << " [" << finding.key
                  << "]\n";
    }
    for (const std::string& key : report.stale) {
        std::cout << exceptionsPath.generic_string() << ": the exception '" << key
                  << "' names nothing the check finds any more: remove it\n";
    }
    std::cout << files.size() << " files read, " << report.failures.size() << " findings, "
              << report.excepted.size() << " excepted, " << report.stale.size() << " stale exceptions\n";
    return report.failures.empty() && report.stale.empty() && optionalFailures == 0 ? 0 : 1;
}
