#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/localization/MLSLanguage.h"

namespace fd {

// Reads language containers. The CSV container: line 1 is ignored; line 2 names the languages
// from its second column on (trimmed); each later line is a key (column 1) and its text per
// language. Fields are separated by commas; a double quote opens a quoted part in which commas
// and line feeds belong to the text and two double quotes stand for one; the quotes themselves
// are dropped. Carriage returns are dropped everywhere, also inside quotes.
//
// A value row with more columns than there are languages keeps the texts of the languages it
// has and drops the extra columns with a logged warning. A language name the platform knows no
// culture for is kept, with no culture. Main thread only.
class MLSFileReader final {
public:
    enum class EMLSFileType : int { CSV = 0 };

    // Called with the fraction of the text read while a CSV container is read, by the reading
    // call it is handed to; may be empty.
    using Progress = std::function<void(float)>;

    // The languages of the file; nullopt, with a logged error, when it cannot be read.
    static std::optional<std::vector<MLSLanguage>> ReadLanguadesFormFile(
        const std::filesystem::path& filePath, EMLSFileType fileType, const Progress& progress = {});
    // The languages of a container text; nullopt for an unknown file type, with the engine
    // error "MLSFileReader::ReadLanguadesFormString, return NULL!".
    static std::optional<std::vector<MLSLanguage>> ReadLanguadesFormString(std::string_view containerText,
                                                                           EMLSFileType fileType,
                                                                           const Progress& progress = {});
    static std::vector<MLSLanguage> CSVContainerRead(std::string_view srcCSV, const Progress& progress = {});
};

}  // namespace fd
