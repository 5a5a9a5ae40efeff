#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace fd::localserver {

// The remote asset bundle store for loopback tests: static bundle files served from a folder.
//
// Under the address "<server>/bundles" it serves "<folder>/<store>/<quality>/<platform>/<version>/
// <name>", the layout of the bundle store: <store> is "Main", "Reserve" or "Test", <quality> is
// "HighQuality" or "DefaultQuality", and the other parts are plain names (letters, digits, ".",
// "_", "-"; no ".." and no separators). GET answers the file's bytes, HEAD the same headers with
// "Content-Length" and no body; a path of another shape, an unsafe part, or a file that is not
// there is answered 404. Nothing outside the folder is ever read.
//
// Threading: requests are handled on the server's threads; Requests and Clear are thread-safe.
class BundleStore {
public:
    struct Request {
        std::string method;  // "GET" or "HEAD"
        std::string path;    // below "/bundles", such as "/Main/DefaultQuality/Android/57/map"
        int status = 0;
    };

    static constexpr const char* kPrefix = "/bundles";

    explicit BundleStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    // Adds the store's route to `server`; call before the server's catch-all routes.
    void Mount(httplib::Server& server);

    std::vector<Request> Requests() const;
    void Clear();

    // The file a store path names, or empty when the path has another shape or an unsafe part.
    std::filesystem::path FileOf(const std::string& path) const;

private:
    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

}  // namespace fd::localserver
