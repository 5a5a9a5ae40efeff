/*
 * Turns the marketplace JSON into model objects. Converters choose and create the model for a
 * declared interface, and the ReadJson methods fill the fields from the JSON keys. Categories can
 * nest: a category reads each node of its items through the conversion context, and the base item
 * converter makes it a further category or an offer. RegisterMarketplaceConverters makes the
 * converters known.
 */
#include "trade/marketplace/MarketplaceModels.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "core/logging/Logging.h"
#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonCreationConverter.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConverters.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void MarketplaceCategory::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    // Read before the items because the warning in the loop below names the category by m_id.
    ReadMember(json, "id", m_id);
    ReadMember(json, "name", m_name);
    const auto items = json.find("items");
    // A missing or null list returns early and leaves m_children as it was; an empty array goes on
    // and replaces it with an empty list.
    if (items == json.end() || items->is_null()) {
        return;
    }
    if (!items->is_array()) {
        // Thrown outside the loop's try, so it ends the reading of this whole category, with id
        // and name already read.
        throw JsonSerializationError("\"items\" is not a JSON array but " + std::string(items->type_name()));
    }
    // A node that cannot be read is left out with a warning naming it; the rest of the category stays.
    std::vector<std::shared_ptr<IBaseMarketplaceItem>> children;
    children.reserve(items->size());
    for (const nlohmann::json& node : *items) {
        try {
            std::shared_ptr<IBaseMarketplaceItem> child;
            ReadValue(node, child, context);
            // A read that yields no object adds nothing and logs nothing, so m_children never
            // receives a null from here.
            if (child != nullptr) {
                children.push_back(std::move(child));
            }
        } catch (const std::exception& error) {
            // A node that is no object, such as 7, and an object without an id both give
            // node.end(), which the message prints as "without id".
            const auto id = node.is_object() ? node.find("id") : node.end();
            FD_LOG_WARNING(LoggingChannel::Network,
                           "[Marketplace] Item " +
                               (id != node.end() ? id->dump() : std::string("without id")) + " of category " +
                               std::to_string(m_id) + " can not be read and is left out: " + error.what());
        }
    }
    // Replaced only after the loop, so the children keep the order of the JSON array, less the
    // nodes left out.
    m_children = std::move(children);
}

void MarketplaceItem::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadMember(json, "id", m_fields.id);
    ReadMember(json, "building_id", m_fields.buildingId);
    ReadMember(json, "building_level", m_fields.buildingLevel);
    ReadMember(json, "amount", m_fields.amount);
    ReadMember(json, "limit", m_fields.limit);
    ReadListMember(json, "price", m_fields.price);
    ReadListMember(json, "conditions", m_fields.conditions);
}

// The context is passed on for the categories, whose own items need it to be converted. Key and
// field differ in name for the price: "refresh_price" fills m_skipPrice.
void MarketplaceData::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    ReadMember(json, "refresh_time", m_refreshTime);
    ReadListMember(json, "refresh_price", m_skipPrice);
    ReadListMember(json, "categories", m_categories, context);
}

void MarketplaceUserData::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadMember(json, "market_item_id", m_itemId);
    ReadMember(json, "count", m_usedCount);
}

namespace {

// Makes a new Model for every object of the declared interface I.
template <typename I, typename Model>
class NewMarketplaceModelConverter final : public JsonCreationConverter<I> {
public:
    explicit NewMarketplaceModelConverter(std::string name) : m_name(std::move(name)) {}
    std::string Name() const override { return m_name; }

protected:
    // Ignores the JSON, since the interface alone decides the model.
    std::shared_ptr<I> Create(std::type_index /*declared*/, const nlohmann::json& /*json*/,
                              ConversionContext& /*context*/) const override {
        return std::make_shared<Model>();
    }

private:
    std::string m_name;
};

// A node of a category's "items": a nested category exactly when it carries its own "items" key
// (an empty array included), an offer otherwise.
class MarketplaceBaseItemConverter final : public JsonCreationConverter<IBaseMarketplaceItem> {
public:
    std::string Name() const override { return "MarketplaceBaseItemConverter"; }
    void RegisterRelations(TypeRelations& relations) const override {
        relations.Register<IMarketplaceCategory, IBaseMarketplaceItem>();
        relations.Register<IMarketplaceItem, IBaseMarketplaceItem>();
    }

protected:
    std::shared_ptr<IBaseMarketplaceItem> Create(std::type_index /*declared*/, const nlohmann::json& json,
                                                 ConversionContext& /*context*/) const override {
        // The key decides, not its content: {"id": 5, "items": []} becomes a category, {"id": 5,
        // "amount": 1} an offer.
        if (IsContainsProperty(json, "items")) {
            return std::make_shared<MarketplaceCategory>();
        }
        return std::make_shared<MarketplaceItem>();
    }
};

template <typename I, typename Model>
void RegisterNewModel(SerializationConverters& converters, const char* name) {
    // The lambda keeps only the pointer, so the name must outlive the factory; the callers below
    // pass string literals. The same name serves as registration key and as the converter's
    // Name().
    converters.RegisterConverter(
        name, [name] { return std::make_unique<NewMarketplaceModelConverter<I, Model>>(name); });
}

}  // namespace

void RegisterMarketplaceConverters(SerializationConverters& converters) {
    // Registered directly because this converter chooses between two models, while
    // RegisterNewModel ties an interface to one. The literal here repeats the one in its Name().
    converters.RegisterConverter("MarketplaceBaseItemConverter",
                                 [] { return std::make_unique<MarketplaceBaseItemConverter>(); });
    RegisterNewModel<IMarketplaceCategory, MarketplaceCategory>(converters, "MarketplaceCategoryConverter");
    RegisterNewModel<IMarketplaceData, MarketplaceData>(converters, "MarketplaceDataConverter");
    RegisterNewModel<IMarketplaceItem, MarketplaceItem>(converters, "MarketplaceItemConverter");
    RegisterNewModel<IMarketplaceUserData, MarketplaceUserData>(converters, "MarketplaceUserDataConverter");
}

}  // namespace fd
