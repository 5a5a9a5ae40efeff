#include "platform/prefs/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fd::prefs {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// Attempts at a free temporary name before giving up; a clash needs 64 random bits to repeat.
constexpr int kNameAttempts = 16;

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

AtomicFile::BeforeRenameHook& Hook() {
    static AtomicFile::BeforeRenameHook hook;
    return hook;
}

std::string ErrnoText(std::string_view what, int error) {
    return std::string(what) + ": " + std::error_code(error, std::generic_category()).message();
}

// Flushes a folder's entry list, so that a rename inside it survives a power loss.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// 16 hexadecimal digits no other writer (or planter) can foresee.
std::string RandomSuffix() {
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 generator([] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }());
    const std::uint64_t value = generator() ^ (counter.fetch_add(1) * 0x9e3779b97f4a7c15ULL);
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Opens `path` as a new file for writing: never an existing file, never through a link.
int CreateExclusively(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

// Writes all of `bytes` to `fd`, flushes it (unless told not to) and closes it; on failure returns
// why (fd is closed).
std::optional<std::string> WriteAndClose(int fd, const std::filesystem::path& path, std::string_view bytes,
                                         bool flush = true) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::string reason = ErrnoText("cannot write '" + path.string() + "'", errno);
            ::close(fd);
            return reason;
        }
        written += static_cast<std::size_t>(step);
    }
    if (flush && ::fsync(fd) != 0) {
        std::string reason = ErrnoText("cannot flush '" + path.string() + "'", errno);
        ::close(fd);
        return reason;
    }
    if (::close(fd) != 0) {
        return ErrnoText("cannot close '" + path.string() + "'", errno);
    }
    return std::nullopt;
}

// Removes what an earlier write of `target` that never reached its rename (a crash) left beside
// it. Only names of its own temporary files go; a link among them is removed, never followed.
void RemoveLeftTemporaries(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        if (AtomicFile::IsTemporaryFileOf(target, entry.path()) && !entry.is_directory(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook hook) {
    const std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

bool AtomicFile::IsTemporaryFileOf(const std::filesystem::path& target,
                                   const std::filesystem::path& candidate) {
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    return candidate.filename().string().starts_with(prefix);
}

std::optional<std::string> AtomicFile::CreateFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), S_IRWXU) == 0) {
            continue;
        }
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        return ErrnoText("cannot create folder '" + partial.string() + "'",
                         error == EEXIST ? ENOTDIR : error);
    }
    return std::nullopt;
}

std::optional<std::string> AtomicFile::WriteNew(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = CreateExclusively(path);
    if (fd < 0) {
        return ErrnoText("cannot create '" + path.string() + "'", errno);
    }
    if (std::optional<std::string> failure = WriteAndClose(fd, path, bytes)) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return failure;
    }
    SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    return std::nullopt;
}

std::optional<std::string> AtomicFile::MoveWithoutReplacing(const std::filesystem::path& from,
                                                            const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(to.has_parent_path() ? to.parent_path() : std::filesystem::path("."));
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return ErrnoText("cannot move '" + from.string() + "'", errno);
    }
    // A file system without the no-replace rename: a second name that must be new, then drop the
    // first.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return ErrnoText("cannot move '" + from.string() + "'", errno);
    }
    ::unlink(from.c_str());
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                                             Flush flush) {
    const bool toDevice = flush == Flush::ToDevice;
    if (path.empty() || !path.has_filename()) {
        return std::string("no file name in path '") + path.string() + "'";
    }
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        if (std::optional<std::string> failure = CreateFolders(folder)) {
            return failure;
        }
    }
    RemoveLeftTemporaries(path);
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporary = path;
        temporary += std::string(kTemporaryMark) + RandomSuffix();
        fd = CreateExclusively(temporary);
        if (fd < 0 && errno != EEXIST) {
            return ErrnoText("cannot create '" + temporary.string() + "'", errno);
        }
    }
    if (fd < 0) {
        return "cannot create a temporary file beside '" + path.string() + "': every name was taken";
    }
    std::error_code error;
    if (std::optional<std::string> failure = WriteAndClose(fd, temporary, bytes, toDevice)) {
        std::filesystem::remove(temporary, error);
        return failure;
    }
    BeforeRenameHook hook;
    {
        const std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    if (hook && !hook(path)) {
        return "write of '" + path.string() +
               "' stopped before the rename";  // as a crash: the next write removes it
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = ErrnoText("cannot rename '" + temporary.string() + "'", errno);
        std::filesystem::remove(temporary, error);
        return reason;
    }
    if (toDevice) {
        SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    }
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    // The system's calls, not a file stream: a stream finds the size with three seeks, and the
    // game reads some seventy files as it starts.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    // Read at the size the file has now, in one piece, with a byte to spare so that the read that
    // finds the end needs no more room; whatever lies past it (a file that grew meanwhile, or one
    // with no size, such as a pipe) is read on after it.
    struct stat status {};
    std::size_t room = 4096;
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        room = static_cast<std::size_t>(status.st_size) + 1;
    }
    std::string content(room, '\0');
    std::size_t length = 0;
    while (true) {
        if (length == content.size()) {
            content.resize(content.size() * 2);
        }
        const ssize_t got = ::read(file, content.data() + length, content.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(file);
            return std::nullopt;  // a folder, or a failing device
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    ::close(file);
    content.resize(length);
    return content;
}

}  // namespace fd::prefs
