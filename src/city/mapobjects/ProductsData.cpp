/*
 * Turns the server's product records into shared Product objects and answers lookups over them.
 * Loading has two steps: ReadJson fills the list, then OnUpdateProductsFromServer builds the id
 * index from it and calls the loader back. GetProduct goes through the index while the building
 * lookups scan the list, so between the two steps only the building lookups see the new products.
 */
#include "city/mapobjects/ProductsData.h"

#include <charconv>
#include <exception>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/logging/Logging.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Log.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

namespace {

// Longest record text quoted in the log of a left-out product.
constexpr std::size_t kMaxQuotedRecord = 200;

void ReadBuilding(const nlohmann::json& json, BuildingForProductData& value) {
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "level", value.Level);
}

void ReadGoTo(const nlohmann::json& json, GoToData& value) {
    ReadMember(json, "type", value.Type);
    ReadMember(json, "id", value.Id);
}

// Throws when the record is not an object or has no id; ReadJson catches this for each record.
// BuildingData and GoTo are set only when the JSON holds an object there, so "no building" stays
// distinct from a building with zero values.
std::shared_ptr<Product> ReadProduct(const nlohmann::json& json) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a product is a JSON ") + json.type_name());
    }
    auto product = std::make_shared<Product>();
    const auto id = json.find("id");
    if (id == json.end() || id->is_null()) {
        throw JsonSerializationError("a product has no id");
    }
    product->ProductTypeID = IntValue(core_types_json_detail::IdFromJson(*id));
    if (const auto building = json.find("building"); building != json.end() && building->is_object()) {
        BuildingForProductData data;
        ReadBuilding(*building, data);
        product->BuildingData = data;
    }
    ReadMember(json, "drop_price", product->DropPrice);
    ReadMember(json, "name", product->Name);
    ReadMember(json, "player_level", product->UnlockLevel);
    ReadMember(json, "hard_price", product->HardPrice);
    ReadMember(json, "bss_id", product->SectorID);
    ReadMember(json, "exp_up", product->ExperienceUp);
    ReadMember(json, "level", product->Level);
    if (const auto goTo = json.find("goto"); goTo != json.end() && goTo->is_object()) {
        GoToData data;
        ReadGoTo(*goTo, data);
        product->GoTo = data;
    }
    ReadMember(json, "bss_order", product->SpecialOrder);
    return product;
}

void LogNoProductFor(int buildingId, int level) {
    engine::Log::Error("Can not found product id for building id : " + std::to_string(buildingId) +
                       ", level : " + std::to_string(level));
}

}  // namespace

// The number must fill the whole part before the underscore: "12_wheat" and "12" give 12, while
// "12a_wheat", "_wheat" and "wheat" give none. Without an underscore, find returns npos and substr
// takes the whole text. A number too large for an int also gives none.
std::optional<int> ParseProductName(std::string_view name) {
    const std::string_view head = name.substr(0, name.find('_'));
    int value = 0;
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
    if (error != std::errc() || end != head.data() + head.size() || head.empty()) {
        return std::nullopt;
    }
    return value;
}

void ProductsData::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    const auto list = json.find("products");
    // A missing or null list keeps the products already held, whereas an empty array replaces them
    // with an empty list.
    if (list == json.end() || list->is_null()) {
        return;
    }
    if (!list->is_array()) {
        throw JsonSerializationError("\"products\" is not a list");
    }
    // Records are gathered here and moved into m_products at the end, so the old list stays whole
    // while the new one is read.
    std::vector<std::shared_ptr<Product>> products;
    for (const nlohmann::json& record : *list) {
        if (record.is_null()) {
            continue;
        }
        try {
            products.push_back(ReadProduct(record));
        } catch (const std::exception& error) {
            context.Log(ConversionLog::Level::Error, LoggingChannel::Core,
                        "[ProductsData] A product record was left out: " +
                            SecretMask::MaskedDump(record, kMaxQuotedRecord) + ": " + error.what());
        }
    }
    m_products = std::move(products);
}

void ProductsData::OnUpdateProductsFromServer() {
    // The index is rebuilt from nothing; otherwise ids that have left the list would still be
    // found.
    m_productsDic.clear();
    for (const std::shared_ptr<Product>& product : m_products) {
        const int id = product->ProductTypeID;
        // emplace never overwrites. If id 7 is listed twice, GetProduct returns the first entry,
        // but both stay in m_products and the building lookups can still return the second.
        if (!m_productsDic.emplace(id, product).second) {
            FD_LOG_WARNING(LoggingChannel::Core, "[ProductsData] Product id " + std::to_string(id) +
                                                     " is listed twice; the first is kept.");
        }
    }
    // The callback stays stored after the call, so every further run of this method calls it again
    // until LoadData replaces it.
    if (m_gameBalanceUpdateCallback) {
        m_gameBalanceUpdateCallback(*this);
    }
}

void ProductsData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                            LoadedCallback callback) {
    // Stored before the request starts, so that it is in place even if the answer comes back
    // during LoadProducts.
    m_gameBalanceUpdateCallback = std::move(callback);
    // The handler captures this, so the catalogue must outlive the request.
    serverCommunicator.Endpoints<IBalanceEndpoints>().LoadProducts(
        nullptr, [this](const std::shared_ptr<IProductsData>& loaded) {
            // If the answer was read into this object, the list is already in place. A null answer
            // fails the cast and leaves the list as it was; the index is still rebuilt and the
            // loader still called back.
            if (loaded.get() != this) {
                // Read without the context's instance (no model factory): take its list.
                if (const auto* other = dynamic_cast<const ProductsData*>(loaded.get())) {
                    m_products = other->m_products;
                }
            }
            OnUpdateProductsFromServer();
        });
}

std::vector<std::shared_ptr<Product>> ProductsData::GetAllProductIdByBuildingId(int buildingId) const {
    std::vector<std::shared_ptr<Product>> found;
    for (const std::shared_ptr<Product>& product : m_products) {
        if (product->BuildingData && product->BuildingData->BuildingId == buildingId) {
            found.push_back(product);
        }
    }
    return found;
}

std::shared_ptr<Product> ProductsData::GetProduct(Id<Product> productId) const {
    return GetProduct(productId.Value());
}

// Reads the index, so every id misses until OnUpdateProductsFromServer has run. A miss is logged
// and gives null, which callers must check.
std::shared_ptr<Product> ProductsData::GetProduct(int productId) const {
    const auto found = m_productsDic.find(productId);
    if (found == m_productsDic.end()) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Not found product id: " + std::to_string(productId));
        return nullptr;
    }
    return found->second;
}

// The first match in list order wins. Both building and level must be equal; there is no fallback
// to a lower level.
std::shared_ptr<Product> ProductsData::GetProductByBuildingIdAndLevel(int buildingId, int level) const {
    for (const std::shared_ptr<Product>& product : m_products) {
        if (product->BuildingData && product->BuildingData->BuildingId == buildingId &&
            product->BuildingData->Level == level) {
            return product;
        }
    }
    LogNoProductFor(buildingId, level);
    return nullptr;
}

int ProductsData::GetProductIdByBuildingIdAndLevel(int buildingId, int level) const {
    for (const std::shared_ptr<Product>& product : m_products) {
        if (product->BuildingData && product->BuildingData->BuildingId == buildingId &&
            product->BuildingData->Level == level) {
            // 0 is this method's "not found" result, so a match whose id is 0 ends the search and
            // is logged as a miss.
            if (product->ProductTypeID != 0) {
                return product->ProductTypeID;
            }
            break;
        }
    }
    LogNoProductFor(buildingId, level);
    return 0;
}

}  // namespace fd
