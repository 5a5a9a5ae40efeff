#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace fd::test {

// Writes asset records into the content folder `content` (a copy of the shipped one) and lists
// them in its catalogue: an asset at an address the catalogue has already replaces that entry.
// Records with "template" are templates, the others settings; `guidDigit` (one hexadecimal digit)
// keeps the guids of one writer apart from another's.
inline void WriteContentAssets(const std::filesystem::path& content,
                               const std::vector<std::pair<std::string, nlohmann::json>>& assets,
                               char guidDigit) {
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(content / "catalogue.json"));
    nlohmann::json& entries = catalogue["assets"];
    std::filesystem::create_directories(content / "test");
    int index = 0;
    for (const auto& [address, record] : assets) {
        for (auto entry = entries.begin(); entry != entries.end();) {
            entry = (*entry)["address"] == address ? entries.erase(entry) : entry + 1;
        }
        const std::string file = "test/" + std::string(1, guidDigit) + std::to_string(index) + ".json";
        const std::string text = record.dump();
        std::ofstream(content / file, std::ios::binary) << text;
        char guid[33];
        std::snprintf(guid, sizeof guid, "%c%031d", guidDigit, index);
        entries.push_back({{"address", address},
                           {"kind", record.contains("template") ? "template" : "settings"},
                           {"guid", guid},
                           {"file", file},
                           {"size", text.size()}});
        ++index;
    }
    std::ofstream(content / "catalogue.json", std::ios::binary) << catalogue.dump(2);
}

}  // namespace fd::test
