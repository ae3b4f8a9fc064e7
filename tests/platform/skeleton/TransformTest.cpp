// Component transforms survive the trip through a matrix, mirrored and sheared ones included.
#include <gtest/gtest.h>

#include "platform/skeleton/Transform.h"

namespace platform::skeleton {
namespace {

TEST(TransformTest, MatrixRoundTrip) {
  const Transform cases[] = {
      {}, {3, -4, 0.5, 0, 2, 3}, {1, 2, -2.5, 0.3, 0.5, 1.5}, {0, 0, 1.0, 0, 2, -1},  // mirrored
  };
  for (const Transform& t : cases) {
    // The matrices are compared, not the components, because a mirrored matrix can be written with
    // different signs of scale and skew and still be the same matrix.
    const Transform back = Transform::FromMatrix(t.ToMatrix());
    const display::Matrix m1 = t.ToMatrix(), m2 = back.ToMatrix();
    EXPECT_NEAR(m1.a, m2.a, 1e-9);
    EXPECT_NEAR(m1.b, m2.b, 1e-9);
    EXPECT_NEAR(m1.c, m2.c, 1e-9);
    EXPECT_NEAR(m1.d, m2.d, 1e-9);
    EXPECT_DOUBLE_EQ(m1.tx, m2.tx);
    EXPECT_DOUBLE_EQ(m1.ty, m2.ty);
  }
  // With positive scales and a small skew the components themselves come back, not just an equal
  // matrix.
  const Transform plain = Transform::FromMatrix(Transform{5, 6, 0.7, 0.2, 2, 3}.ToMatrix());
  EXPECT_NEAR(plain.rotation, 0.7, 1e-12);
  EXPECT_NEAR(plain.skew, 0.2, 1e-12);
  EXPECT_NEAR(plain.scaleX, 2, 1e-12);
  EXPECT_NEAR(plain.scaleY, 3, 1e-12);
}

TEST(TransformTest, MultiplyAppliesRightOperandFirst) {
  display::Matrix translate;
  translate.tx = 10;
  const display::Matrix scale = Transform{0, 0, 0, 0, 2, 2}.ToMatrix();
  // The translation takes (1, 1) to (11, 1) and the scale doubles that to (22, 2); the other order
  // would give (12, 2).
  const auto p = Multiply(scale, translate).TransformPoint(1, 1);
  EXPECT_DOUBLE_EQ(p.x, 22);
  EXPECT_DOUBLE_EQ(p.y, 2);
}

}  // namespace
}  // namespace platform::skeleton
