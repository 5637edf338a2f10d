#pragma once

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

// A column-major 4×4 matrix, laid out as OpenGL reads it.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4 Identity() { return {}; }

  // Translation × rotation × scale, as a transform places its object.
  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4 out;
    const Vector3 x = r * Vector3::right() * s.x;
    const Vector3 y = r * Vector3::up() * s.y;
    const Vector3 z = r * Vector3::forward() * s.z;
    out.SetColumn(0, x, 0.f);
    out.SetColumn(1, y, 0.f);
    out.SetColumn(2, z, 0.f);
    out.SetColumn(3, t, 1.f);
    return out;
  }

  // World to the camera's own frame (x right, y up, z forward).
  static Matrix4 View(Vector3 position, Quaternion rotation) {
    const Vector3 x = rotation * Vector3::right();
    const Vector3 y = rotation * Vector3::up();
    const Vector3 z = rotation * Vector3::forward();
    Matrix4 out;
    const Vector3 rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
      out.at(r, 0) = rows[r].x;
      out.at(r, 1) = rows[r].y;
      out.at(r, 2) = rows[r].z;
      out.at(r, 3) = -Vector3::Dot(rows[r], position);
    }
    return out;
  }

  // A perspective for a camera looking along +z in its own frame, to OpenGL's clip space.
  static Matrix4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane) {
    Matrix4 out;
    const float f = 1.f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    for (float& v : out.m) v = 0.f;
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    out.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    out.at(2, 3) = -2.f * farPlane * nearPlane / (farPlane - nearPlane);
    out.at(3, 2) = 1.f;
    return out;
  }

  // Pixels from the bottom-left of a width × height viewport to clip space.
  static Matrix4 Ortho(float width, float height) {
    Matrix4 out;
    out.at(0, 0) = 2.f / width;
    out.at(1, 1) = 2.f / height;
    out.at(2, 2) = -1.f;
    out.at(0, 3) = -1.f;
    out.at(1, 3) = -1.f;
    return out;
  }

  void SetColumn(int c, Vector3 v, float w) {
    m[c * 4 + 0] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = w;
  }

  Matrix4 operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        float sum = 0.f;
        for (int k = 0; k < 4; ++k) sum += at(r, k) * o.at(k, c);
        out.at(r, c) = sum;
      }
    }
    return out;
  }

  Vector3 MultiplyPoint(Vector3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return w != 0.f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
  }
};

}  // namespace engine
