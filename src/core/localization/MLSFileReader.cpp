/*
 * Splits CSV text into rows and spreads each row's texts over the languages being built.
 * CSVContainerRead scans the characters once and hands each finished row to CsvLines, which
 * decides by row number whether it is ignored, names the languages or carries texts. A file is
 * first loaded whole into memory and then takes the same path as a string.
 */
#include "core/localization/MLSFileReader.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace fd {

namespace {

class CsvLines {
public:
    explicit CsvLines(std::vector<MLSLanguage>& result) : m_result(result) {}

    // Rows must arrive in order, since the names row creates the languages that later rows fill. A
    // line feed inside quotes does not advance the row number, but a blank row does.
    void Take(const std::vector<std::string>& fields) {
        if (m_lineNumber == 1) {
            for (std::size_t k = 1; k < fields.size(); ++k) {
                m_result.emplace_back(fields[k]);
            }
        } else if (m_lineNumber > 1) {
            for (std::size_t k = 1; k < fields.size(); ++k) {
                if (k - 1 >= m_result.size()) {
                    // With 2 languages, a row of 5 fields reports 5 - 1 - 2 = 2 dropped columns,
                    // once for the row.
                    engine::Log::Warning("[MLSFileReader] Line " + std::to_string(m_lineNumber + 1) +
                                         " has " + std::to_string(fields.size() - 1 - m_result.size()) +
                                         " column(s) more than there are languages; dropped");
                    break;
                }
                m_result[k - 1].Add(EMLSObjectType::String, fields[0], fields[k]);
            }
        }
        ++m_lineNumber;
    }

private:
    std::vector<MLSLanguage>& m_result;
    int m_lineNumber = 0;
};

}  // namespace

std::optional<std::vector<MLSLanguage>> MLSFileReader::ReadLanguadesFormFile(
    const std::filesystem::path& filePath, EMLSFileType fileType, const Progress& progress) {
    std::ifstream stream(filePath, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Tests the input stream, not the string stream: inserting an empty file marks only the latter
    // as failed, so an empty file gives an empty list.
    if (!stream) {
        engine::Log::Error("[MLSFileReader] Cannot read " + filePath.string());
        return std::nullopt;
    }
    return ReadLanguadesFormString(text.str(), fileType, progress);
}

std::optional<std::vector<MLSLanguage>> MLSFileReader::ReadLanguadesFormString(std::string_view containerText,
                                                                               EMLSFileType fileType,
                                                                               const Progress& progress) {
    if (fileType == EMLSFileType::CSV) {
        return CSVContainerRead(containerText, progress);
    }
    engine::Log::Error("MLSFileReader::ReadLanguadesFormString, return NULL!");
    return std::nullopt;
}

std::vector<MLSLanguage> MLSFileReader::CSVContainerRead(std::string_view srcCSV, const Progress& progress) {
    std::vector<MLSLanguage> result;
    CsvLines lines(result);
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false;
    const auto report = [&](std::size_t read) {
        if (progress) {
            // An empty text reports 1 directly, which avoids dividing 0 by 0.
            progress(srcCSV.empty() ? 1.0f : static_cast<float>(read) / static_cast<float>(srcCSV.size()));
        }
    };
    for (std::size_t i = 0; i < srcCSV.size(); ++i) {
        const char c = srcCSV[i];
        if (c == '\r') {
            continue;
        }
        if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 < srcCSV.size() && srcCSV[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (!inQuotes && c == ',') {
            fields.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            field.clear();
            report(i + 1);
            continue;
        }
        if (!inQuotes && c == '\n') {
            fields.push_back(std::move(field));
            field.clear();
            lines.Take(fields);
            fields.clear();
            report(i + 1);
            continue;
        }
        field += c;
    }
    // Flushes a last row that has no closing line feed. After a closing one, this row is a single
    // empty field and adds nothing.
    fields.push_back(std::move(field));
    lines.Take(fields);
    report(srcCSV.size());
    return result;
}

}  // namespace fd
