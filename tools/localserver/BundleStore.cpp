/*
 * Maps a request path to a bundle file below one folder and serves its bytes over HTTP. Mount
 * registers a handler that passes the path below the prefix to FileOf, answers the file or a 404,
 * and then appends the request to a log that Requests copies and Clear empties. The mutex guards
 * that log because handlers run on the server's threads; the folder is set at construction and
 * only read afterwards.
 */
#include "localserver/BundleStore.h"

#include <algorithm>
#include <fstream>
#include <httplib.h>
#include <sstream>
#include <system_error>

namespace fd::localserver {

namespace {

// A part holding ".." anywhere is refused, so "a..b" fails although its characters are allowed one
// by one; a single dot inside a name, as in "map.bundle", passes.
bool IsPlainPart(const std::string& part) {
    if (part.empty() || part == "." || part.find("..") != std::string::npos) {
        return false;
    }
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

// Keeps empty parts: "a//b" gives "a", "" and "b", and the empty one then fails IsPlainPart in
// FileOf instead of being skipped.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

BundleStore::BundleStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path BundleStore::FileOf(const std::string& path) const {
    if (path.empty() || path.front() != '/') {
        return {};
    }
    const std::vector<std::string> parts = Split(path.substr(1));
    if (parts.size() != 5) {
        return {};
    }
    if (parts[0] != "Main" && parts[0] != "Reserve" && parts[0] != "Test") {
        return {};
    }
    if (parts[1] != "HighQuality" && parts[1] != "DefaultQuality") {
        return {};
    }
    std::filesystem::path file = m_folder;
    for (const std::string& part : parts) {
        if (!IsPlainPart(part)) {
            return {};
        }
        file /= part;
    }
    // A link inside the folder must not lead out of it either.
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(m_folder, error);
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    if (error) {
        return {};
    }
    // The comparison goes part by part, so a root "/data/store" does not match "/data/store2/map".
    // The file lies inside when the whole root has been matched.
    const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (rootEnd != root.end()) {
        return {};
    }
    return file;
}

void BundleStore::Mount(httplib::Server& server) {
    // HEAD requests are routed to GET handlers; the server then sends the headers only.
    server.Get(
        std::string(kPrefix) + "(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.matches.size() > 1 ? request.matches[1].str() : std::string();
            const std::filesystem::path file = FileOf(path);
            std::error_code error;
            std::string bytes;
            bool found = !file.empty() && std::filesystem::is_regular_file(file, error);
            if (found) {
                std::ifstream in(file, std::ios::binary);
                std::ostringstream buffer;
                buffer << in.rdbuf();
                // Reading through rdbuf leaves the stream's own state as the opening set it: a
                // file that cannot be opened ends as 404, while an empty file is still answered
                // 200.
                found = static_cast<bool>(in) || in.eof();
                bytes = buffer.str();
            }
            if (found) {
                response.status = 200;
                response.set_content(bytes, "application/octet-stream");
            } else {
                response.status = 404;
                response.set_content("not found", "text/plain");
            }
            // The lock covers the log entry alone, so file reads of several requests can run side
            // by side.
            const std::lock_guard lock(m_mutex);
            m_requests.push_back({request.method, path, response.status});
        });
}

std::vector<BundleStore::Request> BundleStore::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void BundleStore::Clear() {
    const std::lock_guard lock(m_mutex);
    m_requests.clear();
}

}  // namespace fd::localserver
