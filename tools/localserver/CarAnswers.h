#pragma once

#include <optional>
#include <string>
#include <utility>

#include "localserver/Routes.h"

namespace fd::localserver {

// The cars of the city's roads.
//
// GET "/v1/game/car" answers the cars file ("car.json" of the data folder) as it stands: an object
// with "config" ("min_tiles_per_car", "min_distance") and "data", the cars with "id", "name",
// "art_id", "bss_id" and their unlock "conditions". Deterministic; not thread-safe (the server
// calls it under its lock).
class CarAnswers {
public:
    // Reads "car.json" from `dir`; false with `error` when it is missing or no JSON object.
    bool Load(const std::string& dir, std::string& error);
    // Registers Handle among the routes.
    void Register(Routes& routes);

    // The answer of a request, or none when it is not this path.
    std::optional<RouteAnswer> Handle(const RouteRequest& request) const;

    // The cars served now (a JSON object text); a test may replace them.
    const std::string& Cars() const { return m_cars; }
    void Cars(std::string text) { m_cars = std::move(text); }

private:
    std::string m_cars = "{}";
};

}  // namespace fd::localserver
