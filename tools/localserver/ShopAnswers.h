#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/Routes.h"

namespace fd::localserver {

// The building shop's catalogue ("/v1/user/building-shop"), from "city/building-shop.json" of the
// data folder: the sectors with their categories, sub-categories and entries, each entry with its
// shop instance ("price", "price_coefficient", "count_buy", ...). Counts a purchase when a bought
// building is constructed: the entries of that building type in that sector get one more
// "count_buy" and the next price, as the client computes it. Deterministic; not thread-safe (the
// server calls it under its lock).
class ShopAnswers {
public:
    struct Answer {
        int status = 200;
        std::string text;
    };

    // Reads "building-shop.json" of `dir`; false with `error` set when it is no JSON list.
    bool Load(const std::string& dir, std::string& error);

    // The answer of `method` on `path`, or none when the path is not the shop's.
    std::optional<Answer> Handle(std::string_view method, std::string_view path) const;
    // Registers Handle among the routes.
    void Register(Routes& routes);

    // One more copy of `typeId` bought in `sector`; an entry that is not sold there is left alone.
    void CountPurchase(int typeId, int sector);

    // The purchase count of the first entry of `typeId` in `sector`; none when it is not sold there.
    std::optional<int> CountBuy(int typeId, int sector) const;

    // The "price" of the first entry of `typeId` in `sector` as JSON text; empty when it is not
    // sold there.
    std::string PriceOf(int typeId, int sector) const;
    // The copy number ("index") the shop offers the next building of `typeId` at, 0 when it names
    // none.
    int InstanceIndexOf(int typeId, int sector) const;
    // The "construction_time" of the first entry of `typeId` in `sector`; none when it is not sold
    // there or names none.
    std::optional<int> ConstructionTimeOf(int typeId, int sector) const;

    // The price the coefficients give after `count` purchases (the client's formula).
    static int PriceAfter(const nlohmann::json& coefficient, int count);

private:
    nlohmann::json m_catalogue = nlohmann::json::array();
};

}  // namespace fd::localserver
