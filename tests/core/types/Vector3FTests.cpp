/*
 * Checks Vector3F, whose Equals, == and hash all go by the exact floats, so a set keeps positions
 * apart even when their integer parts agree. The int getters and the indexer still cut toward
 * zero. Each test builds its own vectors and shares no state.
 */
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "platform/engine/Vector3.h"
#include "vocabulary/Vector3F.h"

#include <gtest/gtest.h>

namespace fd {
namespace vector3_f_tests {

TEST(Vector3F, EqualityIsExactOnAllThreeFloats) {
    const Vector3F a(1.2f, 2.0f, 3.0f);
    EXPECT_TRUE(a.Equals(Vector3F(1.2f, 2.0f, 3.0f)));
    EXPECT_TRUE(a == Vector3F(1.2f, 2.0f, 3.0f));
    EXPECT_FALSE(a.Equals(Vector3F(1.7f, 2.0f, 3.0f))) << "same integer parts are not enough";
    EXPECT_TRUE(a != Vector3F(1.2f, 2.0f, 3.5f));

    // The sign bit of 0 and -0 differs, so hashing raw bits could leave three entries. 0.5 stays
    // separate although its integer part is 0 too.
    std::unordered_set<Vector3F> set = {{0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f}, {0.5f, 0.0f, 0.0f}};
    EXPECT_EQ(set.size(), 2u) << "0 and -0 compare equal, so they must hash alike";
}

TEST(Vector3F, IntPartsAndIndexer) {
    Vector3F v(1.9f, -2.9f, 0.3f);
    EXPECT_EQ(v.IntX(), 1);
    EXPECT_EQ(v.IntY(), -2);
    EXPECT_EQ(v.IntZ(), 0);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(v[2], 0);

    v.SetAt(2, 9);
    v.SetIntX(4);
    // Y keeps its fraction, since an int setter touches only its own component.
    EXPECT_EQ(v, Vector3F(4.0f, -2.9f, 9.0f));

    // Valid indexes run from 0 to 2.
    for (const int index : {-1, 3}) {
        SCOPED_TRACE(index);
        EXPECT_THROW((void)v[index], std::invalid_argument);
        EXPECT_THROW(v.SetAt(index, 0), std::invalid_argument);
    }
}

TEST(Vector3F, LengthDirectionAndArithmetic) {
    // 4 + 9 + 36 = 49, whose root is 7.
    Vector3F v(2.0f, 3.0f, 6.0f);
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ(v.Magnitude(), 7.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.X, 2.0f / 7.0f);
    EXPECT_FLOAT_EQ(v.Z, 6.0f / 7.0f);
    EXPECT_TRUE(std::isnan(Vector3F::Zero().Normalized().Y));

    const Vector3F a(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(a + Vector3F::One(), Vector3F(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(a - Vector3F::UnitY(), Vector3F(1.0f, 1.0f, 3.0f));
    EXPECT_EQ(a * 2.0f, 2.0f * a);
    EXPECT_EQ(a / 2.0f, Vector3F(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(Vector3F::UnitX() + Vector3F::UnitZ(), Vector3F(1.0f, 0.0f, 1.0f));
}

TEST(Vector3F, ConvertsFromTheEngineVector) {
    // The conversion is called on an instance, but its result must come from the argument alone; a
    // nine in it would betray a leak.
    const Vector3F unrelated(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(unrelated.ConverterVect3(engine::Vector3(1.5f, -2.0f, 3.25f)), Vector3F(1.5f, -2.0f, 3.25f));
}

TEST(Vector3F, TextIsThreeNumbersSeparatedByBlanks) {
    EXPECT_EQ(Vector3F(3.0f, 4.0f, 5.0f).ToString(), "3 4 5");
    EXPECT_EQ(Vector3F(-1.5f, 0.0f, 0.25f).ToString(), "-1.5 0 0.25");
}

}  // namespace vector3_f_tests
}  // namespace fd
