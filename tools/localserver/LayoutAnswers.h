#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/WireRules.h"

namespace fd::localserver {

// The answers of the layout editor ("/v1/user/layout..."), from the saved layouts of the data
// folder's "city/layouts.json" (see data/README.md). Keeps the saved layouts and the one being
// edited; applying a layout moves the buildings of the sample city's sector maps to its cells.
// Deterministic; not thread-safe (the server calls it under its lock).
class LayoutAnswers {
public:
    struct Answer {
        int status = 200;
        std::string text;
    };

    // The happiness of a layout: the city's, less kStoredPenalty for every building in storage.
    static constexpr int kStoredPenalty = 5;

    // Reads "layouts.json" from `dir`; false with `error` when it is missing or not a layout list.
    bool Load(const std::string& dir, int cityHappiness, std::string& error);

    // The answer of `method` on `path`, or none when the path is not one of these. `maps` are the
    // sector maps' JSON texts by sector type, which an applied layout changes.
    std::optional<Answer> Handle(std::string_view method, std::string_view path, const Parameters& parameters,
                                 std::map<int, std::string>& maps);

private:
    nlohmann::json* Saved(long long layoutId);
    nlohmann::json LayoutData(const nlohmann::json& layout) const;
    nlohmann::json HappinessMap(const nlohmann::json& object) const;
    int Happiness(const nlohmann::json& layout) const;
    int NextObjectId() const;
    Answer Apply(long long layoutId, std::map<int, std::string>& maps);

    nlohmann::json m_layouts = nlohmann::json::array();  // the saved layouts
    std::optional<nlohmann::json> m_editing;             // a copy of the layout being edited
    int m_cityHappiness = 0;
};

}  // namespace fd::localserver
