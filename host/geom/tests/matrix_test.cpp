// Matrix3d: composition order, inverse, mirror, rotation about a center, scale queries.
#include "host/geom/matrix.h"

#include <gtest/gtest.h>

#include "geom_test_util.h"
#include "host/geom/angle.h"

namespace host::geom {
namespace {

TEST(Matrix, RotationAboutCenter) {
  Matrix3d r = Matrix3d::rotation(kHalfPi, Vector3d::zAxis(), {1, 1, 0});
  EXPECT_TRUE(near(r.apply({2, 1, 7}), Point3d{1, 2, 7}));
  EXPECT_TRUE(near(r.apply({1, 1, 0}), Point3d{1, 1, 0}));
  // Counter-clockwise seen from the tip of the axis: about -Z it turns the other way.
  Matrix3d cw = Matrix3d::rotation(kHalfPi, -Vector3d::zAxis());
  EXPECT_TRUE(near(cw.apply({1, 0, 0}), Point3d{0, -1, 0}));
  // A third of a turn about (1,1,1) cycles the axes.
  Matrix3d cyc = Matrix3d::rotation(2 * kPi / 3, {1, 1, 1});
  EXPECT_TRUE(near(cyc.apply({1, 0, 0}), Point3d{0, 1, 0}));
  EXPECT_TRUE(near(cyc.apply({0, 0, 1}), Point3d{1, 0, 0}));
  EXPECT_NEAR(cyc.determinant(), 1, 1e-12);
  EXPECT_TRUE(Matrix3d::rotation(1.0, Vector3d{}).isIdentity());
}

TEST(Matrix, ProductAppliesRightOperandFirst) {
  Matrix3d t = Matrix3d::translation({10, 0, 0});
  Matrix3d r = Matrix3d::rotation(kHalfPi);
  EXPECT_TRUE(near((r * t).apply({1, 0, 0}), Point3d{0, 11, 0}));
  EXPECT_TRUE(near((t * r).apply({1, 0, 0}), Point3d{10, 1, 0}));
  Point3d p{3, -2, 5};
  Matrix3d s = Matrix3d::scaling(2, 3, 4, {1, 1, 1});
  EXPECT_TRUE(near((s * r * t).apply(p), s.apply(r.apply(t.apply(p)))));
}

TEST(Matrix, VectorsIgnoreTranslation) {
  Matrix3d m = Matrix3d::translation({5, 5, 5}) * Matrix3d::scaling(2);
  EXPECT_EQ(m.applyVector({1, 2, 3}), (Vector3d{2, 4, 6}));
  EXPECT_EQ(m.apply({1, 2, 3}), (Point3d{7, 9, 11}));
}

TEST(Matrix, InverseUndoesComposite) {
  Matrix3d m = Matrix3d::translation({3, -4, 2}) * Matrix3d::rotation(0.7, {1, 2, 3}, {1, 0, 5}) *
               Matrix3d::scaling(2, 0.5, 3, {-1, 1, 0}) * Matrix3d::mirroring({0, 1}, {2, 3});
  Matrix3d inv = m.inverse();
  EXPECT_TRUE((m * inv).isIdentity(1e-12));
  EXPECT_TRUE((inv * m).isIdentity(1e-12));
  Point3d p{7, 8, -9};
  EXPECT_TRUE(near(inv.apply(m.apply(p)), p, 1e-12));
  EXPECT_NEAR(m.determinant() * inv.determinant(), 1, 1e-12);
}

TEST(Matrix, SingularInverseIsIdentity) {
  EXPECT_TRUE(Matrix3d::scaling(0).inverse().isIdentity());
  EXPECT_TRUE(Matrix3d::scaling(1, 1, 0, {}).inverse().isIdentity());
  // Small but regular: still inverted.
  Matrix3d tiny = Matrix3d::scaling(1e-6);
  EXPECT_NEAR(tiny.inverse()(0, 0), 1e6, 1e-3);
}

TEST(Matrix, MirrorInLine) {
  Matrix3d diag = Matrix3d::mirroring({0, 0}, {1, 1});
  EXPECT_TRUE(near(diag.apply({1, 0, 4}), Point3d{0, 1, 4}));
  EXPECT_NEAR(diag.determinant(), -1, 1e-12);
  EXPECT_TRUE((diag * diag).isIdentity(1e-12));
  Matrix3d y1 = Matrix3d::mirroring({0, 1, 0}, {1, 1, 0});
  EXPECT_TRUE(near(y1.apply({3, 0, 5}), Point3d{3, 2, 5}));
  EXPECT_TRUE(near(y1.apply({-7, 1, 0}), Point3d{-7, 1, 0}));  // the line stays put
  EXPECT_TRUE(y1.isUniformScaled());
  EXPECT_TRUE(Matrix3d::mirroring({2, 2}, {2, 2}).isIdentity());
}

TEST(Matrix, ScaleQueries) {
  EXPECT_TRUE(Matrix3d().isIdentity());
  EXPECT_EQ(Matrix3d::identity(), Matrix3d());
  Matrix3d similar = Matrix3d::rotation(0.3, {0, 1, 1}) * Matrix3d::scaling(2.5, {4, 4, 4});
  EXPECT_TRUE(similar.isUniformScaled());
  EXPECT_NEAR(similar.scale(), 2.5, 1e-12);
  Matrix3d stretched = Matrix3d::scaling(1, 3, 1, {});
  EXPECT_FALSE(stretched.isUniformScaled());
  EXPECT_DOUBLE_EQ(stretched.scale(), 3);
  EXPECT_FALSE(Matrix3d::scaling(0).isUniformScaled());
}

TEST(Matrix, AlignCoordSysMapsWorldAxes) {
  Matrix3d m = Matrix3d::alignCoordSys({1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  EXPECT_EQ(m.apply({0, 0, 0}), (Point3d{1, 2, 3}));
  EXPECT_EQ(m.apply({1, 0, 0}), (Point3d{1, 3, 3}));
  EXPECT_EQ(m.apply({0, 1, 0}), (Point3d{0, 2, 3}));
  EXPECT_TRUE(near(m.inverse().apply({1, 3, 3}), Point3d{1, 0, 0}));
}

}  // namespace
}  // namespace host::geom
