/*
 * Gives a test its own folder on disk and helpers that write and read whole files byte for byte.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fd::testing {

// A fresh folder below the system's temporary folder, removed with its content at the end.
class TempFolder final {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // Process 4021 gets fd-assets-4021-0 first and fd-assets-4021-1 next: the process id
        // separates programs, the counter separates folders within one.
        m_path = std::filesystem::temp_directory_path() /
                 ("fd-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder left by an earlier process with the same id would otherwise bring its content
        // along.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code error;
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    void Write(const std::filesystem::path& relative, const std::string& text) const {
        const std::filesystem::path path = m_path / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace fd::testing
