/*
 * Checks the JSON converters end to end: text goes through a conversion context to the converter
 * registered for the member's interface, which asks the injection container for the bound class
 * and lets the new object read its own members. Map objects take one step more, as a kind number
 * in the JSON chooses the class. The fixture builds a container with fake map objects, a model
 * factory over it and a conversion over that, in this order, and takes them down in reverse.
 * Further tests cover the registry's order and sealing, wrapped errors, values held by pointer,
 * and writing objects that point to each other.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/InjectedCreationConverter.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConverters.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/TypeRelations.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/PriceType.h"

#include <gtest/gtest.h>

namespace fd {
namespace converters_tests {

// A service the container injects into models read from JSON.
class ModelService {};

// The inheritance is virtual so that a class which also reaches IMapObject through the stub
// building can share one base object. A virtual base can't be cast down statically, which is why
// the tests use dynamic_cast.
class IDwellingHouseMapObject : public virtual IMapObject {};
class IHighwayRoad : public virtual IMapObject {};

// Members common to the fake map objects: a scalar, a text and a list with constructor values, and
// a nested polymorphic member.
class FakeMapObjectBase : public test::StubMapBuilding, public IJsonReadable {
public:
    // Called by the container, not by the JSON code. A filled jService is therefore the proof that
    // an object was created through the container.
    void Inject(ioc::Injector& in) { in(jService); }
    // The plain members are read without the context. The products need it, because their objects
    // have to be created through the factory too.
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override {
        ReadMember(json, "level", level);
        ReadMember(json, "name", name);
        ReadMember(json, "cells", cells);
        ReadMember(json, "products", products, context);
    }
    // Not owned: it stays null until the container fills it with its single ModelService.
    ModelService* jService = nullptr;
    // This and the next two defaults differ from zero and empty, so a test can tell a member left
    // alone from one that was reset.
    int level = 1;
    std::string name = "constructor";
    std::vector<int> cells{7, 8};
    std::shared_ptr<IProductsToUnlock> products;
    std::vector<fd::ConditionGroup> groups;
};

class MDwellingHouseMapObject final : public IDwellingHouseMapObject, public FakeMapObjectBase {};
class HighwayRoad final : public IHighwayRoad, public FakeMapObjectBase {};
class MapBuilding final : public FakeMapObjectBase {};

// Holds map objects in both ways a model can declare them: a list by the common interface, and a
// single member by a narrower one that not every kind fits.
struct City {
    std::vector<std::shared_ptr<IMapObject>> buildings;
    std::shared_ptr<IDwellingHouseMapObject> home;
};

void Read(const nlohmann::json& json, City& city, ConversionContext& context) {
    ReadMember(json, "map_buildings", city.buildings, context);
    ReadMember(json, "home", city.home, context);
}

struct Unconvertible {
    std::shared_ptr<IHighwayRoad> road;  // an interface no converter accepts (never registered)
};

void Read(const nlohmann::json& json, Unconvertible& value, ConversionContext& context) {
    ReadMember(json, "road", value.road, context);
}

class ConvertersTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProcessState();
        m_context = std::make_unique<ioc::Context>();
        auto& binder = m_context->GetInjectionBinder();
        binder.Bind<ModelService>().ToSingleton();
        binder.Bind<IDwellingHouseMapObject>().To<MDwellingHouseMapObject>();
        binder.Bind<IHighwayRoad>().To<HighwayRoad>();
        binder.Bind<IMapBuilding>().To<MapBuilding>();
        binder.Bind<IProductsToUnlock>().To<ProductsToUnlock>();
        binder.Bind<IProductsToUnlockItem>().To<ProductsToUnlockItem>();
        // Only this kind is registered for all tests. The road is bound above but has no kind yet;
        // the test that needs one adds it before its first conversion.
        ConverterIMapObject::RegisterKind<IDwellingHouseMapObject>(binder, MapObjectintTypes::DwellingHouse);
        m_factory = std::make_unique<ModelFactory>(binder);
        m_conversion.emplace(m_factory.get(), false);
    }
    void TearDown() override {
        // The reverse of the order in SetUp: the conversion points to the factory, and the factory
        // refers to the context's binder.
        m_conversion.reset();
        m_factory.reset();
        m_context.reset();
    }

    // Cuts off what the logger puts before the text. The mark searched for has 9 characters with
    // its space, so a message ending in "</color> Car parsed" gives "Car parsed". A message
    // without the mark is kept whole.
    static std::vector<std::string> Bodies(const engine::ScopedLogCapture& capture) {
        std::vector<std::string> result;
        for (const std::string& message : capture.Messages()) {
            const std::size_t cut = message.find("</color> ");
            result.push_back(cut == std::string::npos ? message : message.substr(cut + 9));
        }
        return result;
    }

    // Declared first and so destroyed last, which keeps the binder alive for the two members below
    // even if TearDown does not run.
    std::unique_ptr<ioc::Context> m_context;
    // The conversions of a test make their models through the test's context.
    std::unique_ptr<ModelFactory> m_factory;
    // Optional, because a test can reset it to convert without any factory; Convert then takes its
    // other branch.
    std::optional<ConversionContext> m_conversion;

    // Converts `text` through the test's context, or without one once it is reset.
    template <typename T>
    Result<T> Convert(std::string_view text) {
        return m_conversion ? DeserializeObject<T>(text, *m_conversion) : DeserializeObject<T>(text);
    }
};

// Kinds 1 and 29 are registered and give their own classes. Kinds 46, 13 and 99 are not, so each
// gives the class bound to IMapBuilding and logs a line.
TEST_F(ConvertersTest, KindsChooseTheBoundClassOrTheLoggedDefault) {
    ConverterIMapObject::RegisterKind<IHighwayRoad>(m_context->GetInjectionBinder(),
                                                    MapObjectintTypes::IntercityRoad);
    // The capture starts after the registration, so the exact list compared at the end holds only
    // lines of the conversion.
    engine::ScopedLogCapture capture;
    const Result<City> city = Convert<City>(R"({"map_buildings": [
        {"building_logic_type": 1, "level": 3},
        {"building_logic_type": 29},
        {"building_logic_type": 46},
        {"building_logic_type": 13},
        {"building_logic_type": 99},
        null]})");
    ASSERT_TRUE(city.Ok()) << city.Error().message;
    const auto& buildings = city.Value().buildings;
    ASSERT_EQ(buildings.size(), 6u);
    const auto* house = dynamic_cast<const MDwellingHouseMapObject*>(buildings[0].get());
    ASSERT_NE(house, nullptr);
    EXPECT_NE(house->jService, nullptr) << "created through the container, services injected";
    EXPECT_EQ(house->level, 3);
    EXPECT_NE(dynamic_cast<const HighwayRoad*>(buildings[1].get()), nullptr);
    // The default building must come from the container as well, hence the check of its service.
    for (int i = 2; i < 5; ++i) {
        const auto* fallback = dynamic_cast<const MapBuilding*>(buildings[static_cast<std::size_t>(i)].get());
        ASSERT_NE(fallback, nullptr) << i;
        EXPECT_NE(fallback->jService, nullptr);
    }
    // A null element keeps its place in the list as a null pointer. It is not dropped, turned into
    // a default building or logged.
    EXPECT_EQ(buildings[5], nullptr);
    // The lines follow the order of the array. A kind with a known name is logged by name, and 99,
    // which has none, by its number.
    EXPECT_EQ(Bodies(capture), (std::vector<std::string>{"PlatformMapObject parsed to a default building.",
                                                         "Car parsed to a default building.",
                                                         "99 parsed to a default building."}));
}

// The kinds belong to the context whose groups registered them: a second context that binds the
// same classes but registers no kind reads every map object as the default building.
TEST_F(ConvertersTest, AContextReadsOnlyTheKindsItRegistered) {
    ioc::Context other;
    ioc::InjectionBinder& binder = other.GetInjectionBinder();
    binder.Bind<ModelService>().ToSingleton();
    binder.Bind<IDwellingHouseMapObject>().To<MDwellingHouseMapObject>();
    binder.Bind<IMapBuilding>().To<MapBuilding>();
    binder.Bind<IProductsToUnlock>().To<ProductsToUnlock>();
    binder.Bind<IProductsToUnlockItem>().To<ProductsToUnlockItem>();
    const char* text = R"({"map_buildings": [{"building_logic_type": 1}]})";
    {
        // The inner block ends this factory and conversion before the same text is read again
        // through the fixture's context.
        ModelFactory factory(binder);
        ConversionContext conversion(&factory, false);
        const Result<City> city = DeserializeObject<City>(text, conversion);
        ASSERT_TRUE(city.Ok()) << city.Error().message;
        ASSERT_EQ(city.Value().buildings.size(), 1u);
        // The house class is bound in this container, yet it is not chosen: the binding alone does
        // not connect a kind number to it.
        EXPECT_EQ(dynamic_cast<const MDwellingHouseMapObject*>(city.Value().buildings[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<const MapBuilding*>(city.Value().buildings[0].get()), nullptr);
    }
    const Result<City> city = Convert<City>(text);
    ASSERT_TRUE(city.Ok()) << city.Error().message;
    ASSERT_EQ(city.Value().buildings.size(), 1u);
    EXPECT_NE(dynamic_cast<const MDwellingHouseMapObject*>(city.Value().buildings[0].get()), nullptr)
        << "the fixture's own context still reads its kind";
}

// Null means two things here. For a scalar, a text or a list it leaves the constructor's value,
// while a member held by pointer ends up null. An empty array is not null: it replaces the default
// 7, 8 with nothing.
TEST_F(ConvertersTest, NullKeepsTheConstructorValueListsAndObjectsAreReplaced) {
    const Result<City> city = Convert<City>(R"({"map_buildings": [
        {"building_logic_type": 1, "level": null, "name": null, "cells": null},
        {"building_logic_type": 1, "cells": [1], "products": {"products_both": [{"product_id": "5", "count": 2}]}},
        {"building_logic_type": 1, "cells": [], "products": null}]})");
    ASSERT_TRUE(city.Ok()) << city.Error().message;
    const auto& b = city.Value().buildings;
    const auto* kept = dynamic_cast<const MDwellingHouseMapObject*>(b[0].get());
    const auto* replaced = dynamic_cast<const MDwellingHouseMapObject*>(b[1].get());
    const auto* emptied = dynamic_cast<const MDwellingHouseMapObject*>(b[2].get());
    // The casts give null for a wrong class, so all three are checked before any is read.
    ASSERT_TRUE(kept && replaced && emptied);
    EXPECT_EQ(kept->level, 1);
    EXPECT_EQ(kept->name, "constructor");
    EXPECT_EQ(kept->cells, (std::vector<int>{7, 8}));
    // Merging into the constructor's list would have given 7, 8, 1.
    EXPECT_EQ(replaced->cells, (std::vector<int>{1})) << "replaced, not merged";
    ASSERT_NE(replaced->products, nullptr);
    ASSERT_EQ(replaced->products->Products().size(), 1u);
    // The id comes as the text "5" and is read as a number.
    EXPECT_EQ(replaced->products->Products()[0]->ProductID().Value(), 5);
    EXPECT_EQ(replaced->products->Products()[0]->Count(), 2);
    EXPECT_TRUE(emptied->cells.empty());
    EXPECT_EQ(emptied->products, nullptr);
}

// The first building is valid, but one element without a kind is enough to lose the whole city. A
// missing kind is thus treated differently from an unknown one, which only falls back to the
// default building.
TEST_F(ConvertersTest, MissingDiscriminatorFailsTheWholeConversion) {
    const Result<City> city =
        Convert<City>(R"({"map_buildings": [{"building_logic_type": 1}, {"level": 2}]})");
    ASSERT_FALSE(city.Ok());
    EXPECT_EQ(city.Error().message, R"(MapObjectType is absent in {"level":2})");
}

// The id "4a" is refused although it starts with a digit. The error then passes outwards through
// the item, the products and the map object, and each adds its own line with its interface and
// JSON, so the message shows the path to the bad value.
TEST_F(ConvertersTest, NestedFailureIsWrappedByEachEnclosingCreatedObject) {
    const Result<City> city = Convert<City>(
        R"({"map_buildings": [{"building_logic_type": 1, "products": {"products_both": [{"product_id": "4a"}]}}]})");
    ASSERT_FALSE(city.Ok());
    const std::string& message = city.Error().message;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // outermost object comes first in the message.
    EXPECT_EQ(message.rfind("Can't parse json for object [IMapObject json:[", 0), 0u) << message;
    EXPECT_NE(message.find("Can't parse json for object [IProductsToUnlock json:["), std::string::npos)
        << message;
    EXPECT_NE(message.find("Can't parse json for object [IProductsToUnlockItem json:["), std::string::npos)
        << message;
    EXPECT_NE(message.find("failed to parse id from string '4a'"), std::string::npos) << message;
}

// The member's declared type does not choose the class; the kind does, and the result is then cast
// to the declared type.
TEST_F(ConvertersTest, MemberDeclaredAsADerivedInterfaceStillGoesByKind) {
    Result<City> city = Convert<City>(R"({"home": {"building_logic_type": 1, "level": 4}})");
    ASSERT_TRUE(city.Ok()) << city.Error().message;
    ASSERT_NE(city.Value().home, nullptr);
    EXPECT_EQ(dynamic_cast<const MDwellingHouseMapObject&>(*city.Value().home).level, 4);

    engine::ScopedLogCapture capture;
    // Kind 2 is not registered and gives the default building, which is not a dwelling house. The
    // cast to the member's type then fails the conversion instead of leaving the member null.
    city = Convert<City>(R"({"home": {"building_logic_type": 2}})");
    ASSERT_FALSE(city.Ok());
    EXPECT_NE(city.Error().message.find("Unable to cast"), std::string::npos) << city.Error().message;
}

// The road class is bound in the container, but a binding is not enough: as its kind is not
// registered here, no converter accepts the interface. The error must name it, so that the reader
// knows what to register.
TEST_F(ConvertersTest, InterfaceWithoutConverterFailsWithTheHint) {
    const Result<Unconvertible> value = Convert<Unconvertible>(R"({"road": {"building_logic_type": 29}})");
    ASSERT_FALSE(value.Ok());
    EXPECT_EQ(value.Error().message.rfind(
                  "Looks like you forgot to write a converter for the interface named below", 0),
              0u)
        << value.Error().message;
    EXPECT_NE(value.Error().message.find("IHighwayRoad"), std::string::npos);
}

// The kind must be an integer that fits its type. 4294967297 is 2^32 + 1 and would become 1, a
// valid house, if it were cut to 32 bits. The other texts have a number in place of an object, an
// object in place of a list, and JSON that breaks off.
TEST_F(ConvertersTest, BadShapesFailInsteadOfCrashing) {
    for (const char* text :
         {R"({"map_buildings": [{"building_logic_type": "1"}]})",
          R"({"map_buildings": [{"building_logic_type": 4294967297}]})",
          // The largest unsigned number must not wrap to -1, a kind like any other.
          R"({"map_buildings": [{"building_logic_type": 18446744073709551615}]})",
          R"({"map_buildings": [5]})", R"({"map_buildings": {"a": 1}})", R"({"map_buildings": [)"}) {
        // The text breaks in different places, in the parser or in a converter, but each failure
        // must come back as a result and not as an exception.
        const Result<City> city = Convert<City>(text);
        EXPECT_FALSE(city.Ok()) << text;
    }
}

TEST_F(ConvertersTest, CreationWithoutAModelFactoryGivesNoObject) {
    // From here on Convert runs without a factory.
    m_conversion.reset();
    const Result<std::shared_ptr<IProductsToUnlock>> products =
        Convert<std::shared_ptr<IProductsToUnlock>>(R"({"products_both": []})");
    ASSERT_TRUE(products.Ok()) << products.Error().message;
    // Here success comes with a null object, so a caller has to check the pointer as well as the
    // result.
    EXPECT_EQ(products.Value(), nullptr);
    const Result<City> city = Convert<City>(R"({"map_buildings": [{"building_logic_type": 1}]})");
    EXPECT_FALSE(city.Ok()) << "map objects always need the context";
}

// The steps depend on their order: registering works only until the converters are first used,
// after which the registry is sealed and refuses changes.
TEST_F(ConvertersTest, RegistryKeepsItsOrderAndRefusesLateOrUnknownConverters) {
    // A second converter for IProductsToUnlock. Its Name is the one it is registered under, and
    // that name decides its place in the order.
    class FirstProducts final : public InjectedCreationConverter<IProductsToUnlock> {
    public:
        std::string Name() const override { return "ProductsForRepairItemConverter"; }
    };
    // The registry belongs to the binder, so what is registered here does not reach the contexts
    // of other tests.
    SerializationConverters& converters = SerializationConverters::Of(m_context->GetInjectionBinder());
    EXPECT_TRUE(converters.RegisterConverter("ProductsForRepairItemConverter",
                                             [] { return std::make_unique<FirstProducts>(); }));
    engine::ScopedLogCapture capture;
    // A name that has no place in the order is refused with false, unlike a late registration,
    // which throws.
    EXPECT_FALSE(converters.RegisterConverter("NoSuchConverter", nullptr));
    std::vector<std::string> names;
    // The list follows the fixed places and not the time of registering: the converter added last
    // appears sixth of fifteen.
    for (const auto& converter : converters.Converters()) {
        names.push_back(converter->Name());
    }
    // The library's own and the one registered; the city's are registered by the city's group,
    // which this context does not bind.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "ProfileConverter", "ConverterIMapObject", "MapObjectsDataConverter",
                         "ProductsDataContainerConverter", "CityMapConverter",
                         "ProductsForRepairItemConverter", "ProductForUpgradeConverter",
                         "ProductsForRepairConverter", "ConditionConverter", "AwardActionsConverter",
                         "BoolConverter", "PriceTypeConverter", "GameConfigDataContainerConverter",
                         "CityAreaDataContainerConverter", "SectorAreaContainerConverter"}));
    // Slot 11 comes before slot 13, so it wins for IProductsToUnlock.
    EXPECT_EQ(converters.FindConverter(typeid(IProductsToUnlock))->Name(), "ProductsForRepairItemConverter");
    // The conversions under way would miss a converter registered now: a late one throws.
    EXPECT_THROW(converters.RegisterConverter("ProductsForRepairConverter", nullptr), std::logic_error);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_THROW((converters.RegisterRelation<IDwellingHouseMapObject, IMapObject>()), std::logic_error);
    EXPECT_TRUE(converters.Sealed());
    // Matches the three refusals since the capture began: the unknown name, the late converter and
    // the late relation.
    EXPECT_EQ(capture.Entries().size(), 3u);
}

// Can point to itself through others, which makes it the smallest type to test loops with.
struct Node {
    int value = 0;
    std::shared_ptr<Node> next;
};

// The next node goes through WriteValue with the context, which carries what is needed to notice a
// loop. A null pointer is written as null, while a pointer that leads back has its key left out
// entirely.
void Write(nlohmann::json& json, const Node& node, JsonWriteContext& context) {
    json = nlohmann::json::object();
    json["value"] = node.value;
    WriteValue(json["next"], node.next, context);
}

// Values held by pointer go through the boolean and price type converters, in the server's forms.
TEST_F(ConvertersTest, BooleansAndPriceTypesHeldByPointerReadTheServersForms) {
    // Case and surrounding spaces don't matter, and only true and 1 count as true. Other values,
    // such as 2 or "no", are read as false and are not errors.
    const std::pair<const char*, bool> bools[] = {
        {R"("TRUE")", true}, {"true", true},    {"1", true},        {R"("1")", true}, {R"(" false ")", false},
        {"0", false},        {R"("0")", false}, {R"("no")", false}, {"2", false},
    };
    for (const auto& [text, expected] : bools) {
        const Result<std::shared_ptr<bool>> read = Convert<std::shared_ptr<bool>>(text);
        ASSERT_TRUE(read.Ok() && read.Value() != nullptr) << text;
        EXPECT_EQ(*read.Value(), expected) << text;
    }
    // The server's code is not the enum's own value: 4 is read as the value 3, so a plain cast of
    // the number would give the wrong price type.
    const Result<std::shared_ptr<PriceType>> combined = Convert<std::shared_ptr<PriceType>>("4");
    ASSERT_TRUE(combined.Ok() && combined.Value() != nullptr);
    EXPECT_EQ(*combined.Value(), static_cast<PriceType>(3));
    // Booleans accept numbers in quotes, price types do not.
    EXPECT_FALSE(Convert<std::shared_ptr<PriceType>>(R"("4")").Ok()) << "a price code is an integer";
}

TEST_F(ConvertersTest, SerializeLeavesOutTheMemberThatWouldLoop) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->value = 1;
    b->value = 2;
    a->next = b;
    b->next = a;
    // Writing starts at a with value 1 and goes on to b with value 2. The next member of b leads
    // back to a, which is still being written, so it is left out and the writing ends.
    const std::string text = SerializeObject(a);
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({"value":1,"next":{"value":2}})"));
    // Parsed values say nothing about layout, so the indentation is checked on the text itself.
    EXPECT_NE(text.find("\n    \"next\""), std::string::npos) << "indented by four: " << text;
    // Only a member that leads back is left out: an object met twice side by side is written twice.
    b->next = nullptr;
    const std::vector<std::shared_ptr<Node>> twice = {b, b};
    EXPECT_EQ(nlohmann::json::parse(SerializeObject(twice)),
              nlohmann::json::parse(R"([{"value":2,"next":null},{"value":2,"next":null}])"));
    // Each node owns the other through a shared pointer, so neither count would reach zero while
    // the loop stands.
    a->next = nullptr;  // break the cycle so that the test frees both
    b->next = nullptr;
}

}  // namespace converters_tests
}  // namespace fd
