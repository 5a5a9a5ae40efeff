#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "data/serialization/IJsonReadable.h"
#include "vocabulary/WorthData.h"

namespace fd {

// A node of the marketplace catalogue: an offer or a category.
class IBaseMarketplaceItem {
public:
    IBaseMarketplaceItem() = default;
    IBaseMarketplaceItem(const IBaseMarketplaceItem&) = default;
    IBaseMarketplaceItem& operator=(const IBaseMarketplaceItem&) = default;
    virtual ~IBaseMarketplaceItem() = default;

    virtual int Id() const = 0;
};

// A category: offers and nested categories in display order. JSON: "id", "name" (a localization
// term), "items".
class IMarketplaceCategory : public IBaseMarketplaceItem {
public:
    virtual const std::string& Name() const = 0;
    virtual const std::vector<std::shared_ptr<IBaseMarketplaceItem>>& Children() const = 0;
};

// An offer: `BuildingAmount` copies of one building at one level, for a price or for free, at most
// `Limit` times (0 or less: no limit), hidden while `IsLocked`. JSON: "id", "building_id",
// "building_level", "amount", "limit", "price", "conditions".
class IMarketplaceItem : public IBaseMarketplaceItem {
public:
    virtual int BuildingId() const = 0;
    virtual int BuildingLevel() const = 0;
    virtual int BuildingAmount() const = 0;
    virtual int Limit() const = 0;
    // Only the first entry is charged; empty means free.
    virtual const std::vector<WorthData>& Price() const = 0;
    // The unlock conditions still waited for; empty means unlocked from the start.
    virtual std::vector<ConditionData>& Conditions() = 0;
    virtual const std::vector<ConditionData>& Conditions() const = 0;
    virtual bool IsLocked() const = 0;
    virtual void IsLocked(bool value) = 0;
};

// The catalogue. JSON: "refresh_time" (server seconds at which it ends), "refresh_price" (only the
// first entry is used), "categories".
class IMarketplaceData {
public:
    IMarketplaceData() = default;
    IMarketplaceData(const IMarketplaceData&) = default;
    IMarketplaceData& operator=(const IMarketplaceData&) = default;
    virtual ~IMarketplaceData() = default;

    virtual std::int64_t RefreshTime() const = 0;
    virtual const std::vector<WorthData>& SkipPrice() const = 0;
    virtual const std::vector<std::shared_ptr<IMarketplaceCategory>>& Categories() const = 0;
};

// How often the player took one offer. JSON: "market_item_id", "count".
class IMarketplaceUserData {
public:
    IMarketplaceUserData() = default;
    IMarketplaceUserData(const IMarketplaceUserData&) = default;
    IMarketplaceUserData& operator=(const IMarketplaceUserData&) = default;
    virtual ~IMarketplaceUserData() = default;

    virtual int MarketplaceItemId() const = 0;
    virtual int UsedCount() const = 0;
    virtual void UsedCount(int value) = 0;
};

class MarketplaceCategory final : public IMarketplaceCategory, public IJsonReadable {
public:
    MarketplaceCategory() = default;
    MarketplaceCategory(int id, std::string name, std::vector<std::shared_ptr<IBaseMarketplaceItem>> children)
        : m_id(id), m_name(std::move(name)), m_children(std::move(children)) {}

    int Id() const override { return m_id; }
    const std::string& Name() const override { return m_name; }
    const std::vector<std::shared_ptr<IBaseMarketplaceItem>>& Children() const override { return m_children; }
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    int m_id = 0;
    std::string m_name;
    std::vector<std::shared_ptr<IBaseMarketplaceItem>> m_children;
};

class MarketplaceItem final : public IMarketplaceItem, public IJsonReadable {
public:
    struct Fields {
        int id = 0;
        int buildingId = 0;
        int buildingLevel = 0;
        int amount = 0;
        int limit = 0;
        std::vector<WorthData> price;
        std::vector<ConditionData> conditions;
    };

    MarketplaceItem() = default;
    explicit MarketplaceItem(Fields fields) : m_fields(std::move(fields)) {}

    int Id() const override { return m_fields.id; }
    int BuildingId() const override { return m_fields.buildingId; }
    int BuildingLevel() const override { return m_fields.buildingLevel; }
    int BuildingAmount() const override { return m_fields.amount; }
    int Limit() const override { return m_fields.limit; }
    const std::vector<WorthData>& Price() const override { return m_fields.price; }
    std::vector<ConditionData>& Conditions() override { return m_fields.conditions; }
    const std::vector<ConditionData>& Conditions() const override { return m_fields.conditions; }
    bool IsLocked() const override { return m_isLocked; }
    void IsLocked(bool value) override { m_isLocked = value; }
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    Fields m_fields;
    bool m_isLocked = false;
};

class MarketplaceData final : public IMarketplaceData, public IJsonReadable {
public:
    MarketplaceData() = default;
    MarketplaceData(std::int64_t refreshTime, std::vector<WorthData> skipPrice,
                    std::vector<std::shared_ptr<IMarketplaceCategory>> categories)
        : m_refreshTime(refreshTime),
          m_skipPrice(std::move(skipPrice)),
          m_categories(std::move(categories)) {}

    std::int64_t RefreshTime() const override { return m_refreshTime; }
    const std::vector<WorthData>& SkipPrice() const override { return m_skipPrice; }
    const std::vector<std::shared_ptr<IMarketplaceCategory>>& Categories() const override {
        return m_categories;
    }
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    std::int64_t m_refreshTime = 0;
    std::vector<WorthData> m_skipPrice;
    std::vector<std::shared_ptr<IMarketplaceCategory>> m_categories;
};

class MarketplaceUserData final : public IMarketplaceUserData, public IJsonReadable {
public:
    MarketplaceUserData() = default;
    MarketplaceUserData(int itemId, int usedCount) : m_itemId(itemId), m_usedCount(usedCount) {}

    int MarketplaceItemId() const override { return m_itemId; }
    int UsedCount() const override { return m_usedCount; }
    void UsedCount(int value) override { m_usedCount = value; }
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    int m_itemId = 0;
    int m_usedCount = 0;
};

class SerializationConverters;

// Registers the five converters of the catalogue's models (run by the marketplace bindings).
void RegisterMarketplaceConverters(SerializationConverters& converters);

}  // namespace fd
