#include "platform/prefs/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fd::prefs {
namespace {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

AtomicFile::BeforeRenameHook& Hook() {
    static AtomicFile::BeforeRenameHook hook;
    return hook;
}

std::string ErrnoText(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Flushes a folder's entry list, so that a rename inside it survives a power loss.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook hook) {
    const std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename()) {
        return std::string("no file name in path '") + path.string() + "'";
    }
    std::error_code error;
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "cannot create folder '" + folder.string() + "': " + error.message();
        }
    }
    const std::filesystem::path temporary = TemporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return ErrnoText("cannot create '" + temporary.string() + "'");
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::string reason = ErrnoText("cannot write '" + temporary.string() + "'");
            ::close(fd);
            std::filesystem::remove(temporary, error);
            return reason;
        }
        written += static_cast<std::size_t>(step);
    }
    if (::fsync(fd) != 0) {
        std::string reason = ErrnoText("cannot flush '" + temporary.string() + "'");
        ::close(fd);
        std::filesystem::remove(temporary, error);
        return reason;
    }
    if (::close(fd) != 0) {
        std::string reason = ErrnoText("cannot close '" + temporary.string() + "'");
        std::filesystem::remove(temporary, error);
        return reason;
    }
    BeforeRenameHook hook;
    {
        const std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    if (hook && !hook(path)) {
        return "write of '" + path.string() + "' stopped before the rename";
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = ErrnoText("cannot rename '" + temporary.string() + "'");
        std::filesystem::remove(temporary, error);
        return reason;
    }
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return content;
}

}  // namespace fd::prefs
