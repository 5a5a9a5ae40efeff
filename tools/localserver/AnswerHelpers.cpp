/*
 * Stateless helpers for putting route answers together: they pick out request parameters, read
 * whole integers, load text files, search the building catalogue and form JSON errors. A failed
 * lookup or read shows in the return value.
 */
#include "localserver/AnswerHelpers.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fd::localserver {

std::string Param(const Parameters& parameters, std::string_view name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

RouteAnswer ErrorAnswer(int status, const std::string& message) {
    return RouteAnswer{
        status,
        nlohmann::json{
            {"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}}
            .dump()};
}

std::optional<int> IntegerOfText(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so the count it took is compared with
        // the length: "12x" yields 12 with 2 of 3 characters used, hence none.
        if (used == text.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool ReadDataFile(const std::string& dir, std::string_view name, std::string& text, std::string& error) {
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path.string();
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// The pointer leads into `catalogue`, so it holds only while that object lives unchanged. Of
// several matching entries the first wins.
const nlohmann::json* FindCatalogueEntry(const nlohmann::json& catalogue, int typeId, int level) {
    const auto list = catalogue.find("buildings");
    if (list == catalogue.end() || !list->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& entry : *list) {
        if (entry.value("building_id", -1) == typeId && entry.value("building_level", -1) == level) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace fd::localserver
