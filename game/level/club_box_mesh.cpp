/*
 * Builds a box from eight corners, four at -z and then four at +z, and twelve triangles; the faces
 * share these corners, so each corner has a single normal for the three faces it joins.
 */
#include "game/level/club_box_mesh.h"

namespace lido {

std::shared_ptr<Mesh> ClubBoxMesh(Vector3 size, Color color) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "box";
  const Vector3 h = size * 0.5f;
  mesh->positions = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  mesh->indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                   3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  mesh->colors.assign(mesh->positions.size(), color);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace lido
