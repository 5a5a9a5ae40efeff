#pragma once

// A catalogue entry for tests of the building catalogue and of the map object factory, free of the
// test framework: a StubMapBuilding that keeps the members those read (the key, the kind, the art,
// sectors, categories, sub-category, discoverability, unlock conditions and its pool), reads the
// catalogue's names for them from JSON, clones itself as the models do, and counts its pool calls.
// Bound for IMapBuilding, it stands for the default building until the real one is bound.

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/pools/IObjectsPull.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/ValueReadersJson.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

// NOLINTBEGIN(readability-convert-member-functions-to-static)
class FakeCatalogueBuilding : public StubMapBuilding, public IJsonReadable {
public:
    struct Fields {
        int typeId = 0;
        int level = 0;
        int artId = 0;
        MapObjectintTypes kind = MapObjectintTypes::Factory;
        std::shared_ptr<const ArtLevelData> art;
        std::shared_ptr<std::vector<BusinessSectorsTypes>> sectors;
        std::shared_ptr<std::vector<BuildingsCategories>> categories;
        BuildingSubCategories subCategory = BuildingSubCategories::None;
        bool discoverable = false;
        std::vector<fd::ConditionGroup> conditions;
        bool refusesToClone = false;
    };

    static std::shared_ptr<FakeCatalogueBuilding> Make(int typeId, int level,
                                                       MapObjectintTypes kind = MapObjectintTypes::Factory) {
        auto entry = std::make_shared<FakeCatalogueBuilding>();
        entry->fields.typeId = typeId;
        entry->fields.level = level;
        entry->fields.kind = kind;
        return entry;
    }

    // Numbers are range-checked as the game's own readers check them: a value out of range is a
    // serialization error, never an undefined conversion.
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        ReadMember(json, "building_id", fields.typeId);
        ReadMember(json, "building_level", fields.level);
        ReadMember(json, "art_id", fields.artId);
        int kind = 0;
        ReadMember(json, "building_logic_type", kind);
        fields.kind = static_cast<MapObjectintTypes>(kind);
        if (const auto art = json.find("art_level"); art != json.end() && art->is_object()) {
            int id = 0;
            int level = 0;
            ReadMember(*art, "id", id);
            ReadMember(*art, "level", level);
            fields.art = std::make_shared<const ArtLevelData>(id, level);
        }
        if (json.contains("sector_ids")) {
            std::vector<BusinessSectorsTypes> sectors;
            ReadListMember(json, "sector_ids", sectors);
            fields.sectors = std::make_shared<std::vector<BusinessSectorsTypes>>(std::move(sectors));
        }
        if (json.contains("categories")) {
            std::vector<BuildingsCategories> categories;
            ReadListMember(json, "categories", categories);
            fields.categories = std::make_shared<std::vector<BuildingsCategories>>(std::move(categories));
        }
        int subCategory = 0;
        ReadMember(json, "building_subcategory_id", subCategory);
        fields.subCategory = static_cast<BuildingSubCategories>(subCategory);
    }

    MapObjectId Id() override { return {fields.typeId, fields.level, fields.artId}; }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(fields.typeId); }
    void ObjectTypeID(Id_IMapObjectType value) override { fields.typeId = value.Value(); }
    int Level() const override { return fields.level; }
    void Level(int value) override { fields.level = value; }
    int ArtId() const override { return fields.artId; }
    void ArtId(int value) override { fields.artId = value; }
    std::shared_ptr<const ArtLevelData> Art() const override { return fields.art; }
    void Art(std::shared_ptr<const ArtLevelData> value) override { fields.art = std::move(value); }
    MapObjectintTypes MapObjectType() const override { return fields.kind; }
    void MapObjectType(MapObjectintTypes value) override { fields.kind = value; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return fields.sectors; }
    void SectorIds(std::shared_ptr<std::vector<BusinessSectorsTypes>> value) override {
        fields.sectors = std::move(value);
    }
    std::shared_ptr<std::vector<BuildingsCategories>> Categories() const override {
        return fields.categories;
    }
    void Categories(std::shared_ptr<std::vector<BuildingsCategories>> value) override {
        fields.categories = std::move(value);
    }
    BuildingSubCategories SubCategory() const override { return fields.subCategory; }
    void SubCategory(BuildingSubCategories value) override { fields.subCategory = value; }
    bool Discoverable() const override { return fields.discoverable; }
    void Discoverable(bool value) override { fields.discoverable = value; }
    std::vector<fd::ConditionGroup>& ConditionGroup() override { return fields.conditions; }

    IObjectsPull* pullSource() const override { return m_pullSource; }
    void pullSource(IObjectsPull* source) override { m_pullSource = source; }
    void OnPush() override { ++pushes; }
    void OnPop() override { ++pops; }
    void FreeObject() override {
        if (m_pullSource != nullptr) {
            m_pullSource->PushInstance(this);
        }
    }
    // A new entry with the same fields (the lists shared), as a model's clone; none when told to
    // refuse.
    std::shared_ptr<IMapObject> Clone() override {
        if (fields.refusesToClone) {
            return nullptr;
        }
        auto clone = std::make_shared<FakeCatalogueBuilding>();
        clone->fields = fields;
        clone->prototype = this;
        return clone;
    }

    Fields fields;
    const FakeCatalogueBuilding* prototype = nullptr;  // what this is a clone of
    int pushes = 0;
    int pops = 0;

private:
    IObjectsPull* m_pullSource = nullptr;
};
// NOLINTEND(readability-convert-member-functions-to-static)

}  // namespace fd::test
