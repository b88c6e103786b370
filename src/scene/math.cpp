// math.cpp: quaternion and matrix arithmetic for the engine layer.
#include "scene/math.h"

namespace scene {

Quat Quat::axis_angle(Vec3 axis, float degrees) {
  float len = axis.length();
  // A zero axis has no direction, so it means no rotation; this also avoids dividing by zero
  // below.
  if (len <= 0) return identity();
  float h = degrees * kDeg2Rad * 0.5f;
  // Dividing by the length here lets callers pass an axis of any length. Axis (0, 2, 0) with 90
  // degrees gives h = 45 degrees, s = 0.354, and so y = 0.707, w = 0.707.
  float s = std::sin(h) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  Quat qx = axis_angle({1, 0, 0}, d.x);
  Quat qy = axis_angle({0, 1, 0}, d.y);
  Quat qz = axis_angle({0, 0, 1}, d.z);
  // Products apply right to left, so qz acts on a vector first. euler_angles() depends on this
  // exact order.
  return qy * qx * qz;
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * conjugate(q) into two cross products, which is cheaper than building a matrix.
// The result is a pure rotation only if this quaternion has unit length.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n <= 0) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = dot(a, b);
  // q and -q are the same rotation; flipping one when the dot product is negative takes the
  // shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Under about 1.8 degrees of arc sin(th) nears zero and the division below loses precision, so a
  // straight blend, renormalized, stands in for it.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}.normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  // Weights for the arc: with th = 60 degrees and t = 0.5 both are 0.5 / 0.866 = 0.577, which
  // keeps the result at unit length.
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
  // The absolute value makes q and -q compare as equal, so the result lies in 0..180.
  float d = std::fabs(dot(a.normalized(), b.normalized()));
  // Rounding can push the dot product just over 1, where acos would return NaN.
  if (d > 1) d = 1;
  return 2.0f * std::acos(d) * kRad2Deg;
}

static float wrap360(float a) {
  // fmod keeps the sign of its input, so -450 becomes -90 and then 270.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Values a hair below 360, typically rounding noise around zero, read as 0 instead of 359.9999.
  if (a >= 359.9995f) a = 0;
  return a;
}

Vec3 Quat::euler_angles() const {
  // Inverse of euler(): rotation matrix of qy*qx*qz, read back as x, y, z.
  Quat q = normalized();
  float sinx = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding may leave the sine slightly outside -1..1, where asin gives NaN.
  sinx = clamp(sinx, -1.0f, 1.0f);
  float ex = std::asin(sinx);
  float ey, ez;
  // Away from the poles, both arguments of each atan2 share the factor cos(x), which is positive
  // here and cancels out.
  if (std::fabs(sinx) < 0.9999f) {
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Within about 0.8 degrees of x = 90 or -90, the y and z turns share one axis and cannot be
    // told apart. All of the turn goes to y and z is reported as 0, so the angles may differ from
    // those given to euler() while the rotation stays practically the same.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

// Equals translation * rotation * scale: a point is scaled first, then rotated, then moved. The
// first three columns are the rotated axes, each times its scale factor; r must be of unit length.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  Mat4 o;
  float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
  float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
  float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
  o.m[0] = (1 - 2 * (yy + zz)) * s.x; o.m[1] = 2 * (xy + wz) * s.x;       o.m[2] = 2 * (xz - wy) * s.x;  o.m[3] = 0;
  o.m[4] = 2 * (xy - wz) * s.y;       o.m[5] = (1 - 2 * (xx + zz)) * s.y; o.m[6] = 2 * (yz + wx) * s.y;  o.m[7] = 0;
  o.m[8] = 2 * (xz + wy) * s.z;       o.m[9] = 2 * (yz - wx) * s.z;       o.m[10] = (1 - 2 * (xx + yy)) * s.z; o.m[11] = 0;
  o.m[12] = t.x; o.m[13] = t.y; o.m[14] = t.z; o.m[15] = 1;
  return o;
}

Mat4 Mat4::scaling(Vec3 s) { return trs({}, Quat::identity(), s); }

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  // Maps the box to -1..1 on each axis, with z = -n going to -1 and z = -f to 1. For l = 0, r =
  // 800 the x factor is 0.0025 and the offset -1, so x = 800 lands on 1. Opposite bounds must
  // differ.
  o.m[0] = 2 / (r - l); o.m[5] = 2 / (t - b); o.m[10] = -2 / (f - n);
  o.m[12] = -(r + l) / (r - l); o.m[13] = -(t + b) / (t - b); o.m[14] = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // Row of this times column of o, so the product applies o first and this second.
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec3 Mat4::transform_point(Vec3 p) const {
  float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // Affine matrices give w = 1 and skip the division; w = 0 leaves the coordinates undivided.
  if (w != 0 && w != 1) { x /= w; y /= w; z /= w; }
  return {x, y, z};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move. The
// length is not restored.
Vec3 Mat4::transform_vector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse() const {
  // General 4x4 inverse by cofactors.
  const float* a = m;
  float inv[16];
  // The cofactors are stored already transposed, so scaling by 1 / det is all that remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first column, reusing the cofactors computed above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix, such as one with a zero scale on some axis, yields the identity, so callers
  // get no sign of failure.
  if (det == 0) return r;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
  return r;
}

float lerp_angle(float a, float b, float t) {
  // Reduces the difference to -180..180: from 350 to 10 it is -340, then 20, so t = 0.5 gives 360.
  // The result is not wrapped back into 0..360.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * clamp01(t);
}

float move_towards(float current, float target, float max_delta) {
  // Snapping when within reach prevents overshoot: from 8 towards 10, a step of 3 gives 10 and a
  // step of 1.5 gives 9.5. A negative max_delta moves away from the target.
  if (std::fabs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

}  // namespace scene
