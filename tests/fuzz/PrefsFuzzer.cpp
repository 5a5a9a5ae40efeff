// The preferences file ("prefs.json"): FilePlayerPrefs::Decode reads the fuzz bytes as the file's
// text. A text that is no preference file is refused with an exception that says why; one that is
// keeps what reads. Besides the sanitizers, the target checks that the values kept are written
// and read back unchanged, and that a key as it may be logged is printable. FilePlayerPrefs::Recover
// reads the same bytes as a damaged file: it never throws, and what it keeps reads back unchanged
// too.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "platform/prefs/FilePlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::fuzz::QuietEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fd::prefs::FilePlayerPrefs;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const FilePlayerPrefs::Decoded recovered = FilePlayerPrefs::Recover(text);
    const FilePlayerPrefs::Decoded recoveredAgain =
        FilePlayerPrefs::Decode(FilePlayerPrefs::Encode(recovered.values));
    fd::fuzz::Require(recoveredAgain.values == recovered.values, "recovered values do not read back");
    FilePlayerPrefs::Decoded decoded;
    try {
        decoded = FilePlayerPrefs::Decode(text);
    } catch (const nlohmann::json::exception&) {
        return 0;
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const auto& [key, value] : decoded.values) {
        for (const char c : FilePlayerPrefs::KeyForLog(key)) {
            fd::fuzz::Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
                              "a key as logged holds a control character");
        }
    }
    const FilePlayerPrefs::Decoded again = FilePlayerPrefs::Decode(FilePlayerPrefs::Encode(decoded.values));
    fd::fuzz::Require(again.unreadable.empty(), "a written value does not read back");
    fd::fuzz::Require(again.values == decoded.values, "the values read back differ from those written");
    return 0;
}
