// injectioncheck <source-root> [--exceptions FILE] [--list]
//
// Reads every .h and .cpp under the source root and reports each injected member that its class's
// Inject leaves out, and each Inject that skips the Inject of a base with injected members (see
// InjectionCheck.h). A finding named in the exceptions file is listed but does not fail; an
// exception that names no finding fails, so that mended entries are removed. Exit status 0 when
// nothing fails, 1 otherwise, 2 on a usage or file error. --list prints what was read instead: each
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
    bool list = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--exceptions" && index + 1 < argc) {
            exceptionsPath = argv[++index];
        } else if (argument == "--list") {
            list = true;
        } else if (root.empty() && argument.rfind("--", 0) != 0) {
            root = argument;
        } else {
            std::cerr << "usage: injectioncheck <source-root> [--exceptions FILE] [--list]\n";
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
    return report.failures.empty() && report.stale.empty() ? 0 : 1;
}
