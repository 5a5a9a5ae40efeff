/*
 * Checks a registry that maps qualified names to type entries and back. A small class family gives
 * it an abstract root, a middle class and a leaf, with one class outside the family. Tests
 * register types with their direct bases as extra template arguments, then compare the returned
 * entry pointers, so a lookup must yield the same entry and not just an equal one.
 */
#include <typeindex>

#include "platform/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

namespace fd::serialization {
namespace type_registry_tests {

class IShape {
public:
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};
class Polygon : public IShape {
public:
    int Corners() const override { return 0; }
};
class Square final : public Polygon {
public:
    int Corners() const override { return 4; }
};
class Unrelated {};

class TypeRegistryTest : public ::testing::Test {
protected:
    TypeRegistry m_registry;  // a fresh registry per test
};

TEST_F(TypeRegistryTest, NamesResolveBackToTheirTypes) {
    // Polygon is named as a base but has no entry here; the registration must still succeed.
    const TypeInfo* square = m_registry.Register<Square, Polygon>("fd::Square");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(m_registry.Resolve("fd::Square"), square);
    EXPECT_EQ(square->Type(), std::type_index(typeid(Square)));
    EXPECT_EQ(m_registry.Find<Square>(), square);
    EXPECT_EQ(square->QualifiedName(), "fd::Square");
    EXPECT_FALSE(square->IsAbstract());
}

TEST_F(TypeRegistryTest, EmptyAndUnknownNamesResolveToNothing) {
    m_registry.Register<Square>("fd::Square");
    EXPECT_EQ(m_registry.Resolve(""), nullptr);
    EXPECT_EQ(m_registry.Resolve("fd::Circle"), nullptr);
    // Differs from the registered name by one letter's case, so matching is case-sensitive.
    EXPECT_EQ(m_registry.Resolve("fd::square"), nullptr);
    EXPECT_EQ(m_registry.Find<Unrelated>(), nullptr);
}

TEST_F(TypeRegistryTest, ConflictingRegistrationsAreRefusedAndRepeatsAreHarmless) {
    const TypeInfo* square = m_registry.Register<Square>("fd::Square");
    EXPECT_EQ(m_registry.Register<Square>("fd::Square"), square);
    EXPECT_EQ(m_registry.Register<Polygon>("fd::Square"), nullptr);      // name taken
    EXPECT_EQ(m_registry.Register<Square>("fd::OtherSquare"), nullptr);  // type named already
    // Polygon is still unregistered, its earlier attempt having been refused, so the empty name
    // alone causes this null.
    EXPECT_EQ(m_registry.Register<Polygon>(""), nullptr);
    EXPECT_EQ(m_registry.Resolve("fd::Square"), square);
}

TEST_F(TypeRegistryTest, AssignabilityFollowsRegisteredBasesTransitively) {
    const TypeInfo* shape = m_registry.Register<IShape>("fd::IShape");
    m_registry.Register<Polygon, IShape>("fd::Polygon");
    const TypeInfo* square = m_registry.Register<Square, Polygon>("fd::Square");
    const TypeInfo* unrelated = m_registry.Register<Unrelated>("fd::Unrelated");
    EXPECT_TRUE(shape->IsAbstract());
    // Square lists just Polygon, so the answer takes two steps: Square to Polygon, then Polygon's
    // own entry to IShape.
    EXPECT_TRUE(m_registry.IsAssignableTo(*square, typeid(IShape)));
    EXPECT_TRUE(m_registry.IsAssignableTo(*square, typeid(Square)));
    EXPECT_FALSE(m_registry.IsAssignableTo(*shape, typeid(Square)));
    EXPECT_FALSE(m_registry.IsAssignableTo(*unrelated, typeid(IShape)));
}

TEST_F(TypeRegistryTest, UnregisterForgetsTheEntry) {
    m_registry.Register<Square>("fd::Square");
    EXPECT_TRUE(m_registry.Unregister("fd::Square"));
    EXPECT_FALSE(m_registry.Unregister("fd::Square"));
    EXPECT_EQ(m_registry.Resolve("fd::Square"), nullptr);
    // Name and type must both be free again for this to give an entry.
    EXPECT_NE(m_registry.Register<Square>("fd::Square"), nullptr);
}

}  // namespace type_registry_tests
}  // namespace fd::serialization
