#pragma once

#include <memory>
#include <string>

#include "engine/core/mesh.h"
#include "game/engine_names.h"

namespace lido {

// Low-poly meshes of the beach club, made in code. Units are metres; every model stands on
// y = 0 with its front towards +z unless said otherwise. They only build Mesh data, so prefabs
// can attach them in headless runs as well.

// How far the world goes on around the club: past it the haze has taken everything.
inline constexpr float kHorizonReach = 260.f;

// Ground pieces, centred on the origin, lying at y = 0.
// The club's sand, with soft patches, wet towards its +z edge, and a few shells and toys.
std::shared_ptr<Mesh> SandMesh(float width, float depth);
// The open sea slightly below the sand, from its near edge (local z = -depth / 2) out to the
// horizon, at least `width` wide.
std::shared_ptr<Mesh> SeaMesh(float width, float depth);
// The shallows and the foam at the waterline (local z = 0, the water towards +z), moved by the
// four shapes a SeaSwell weights.
std::shared_ptr<Mesh> ShoreMesh(float width);
// What lies around a club's sand of width × depth centred on the origin (the sea at +z):
// dunes at its sides out to the horizon, a lifeguard's tower, the road and the town behind it,
// buoys, a boat and an island out at sea.
std::shared_ptr<Mesh> SurroundingsMesh(float width, float depth);
// A boardwalk path of planks along z.
std::shared_ptr<Mesh> PathMesh(float length, float width);
// The paved promenade along x, with a low kerb on its sea side (-z).
std::shared_ptr<Mesh> PromenadeMesh(float length, float width);

// Characters are about 1.7 m tall with blend shapes that the renderer drives from the
// animation parameters: "walk" (stride; negative weights swing the other way), "carry" (arms
// forward under a pile) and "lie" (lying on the back along the z axis, head towards -z).
inline constexpr char kWalkShape[] = "walk";
inline constexpr char kCarryShape[] = "carry";
inline constexpr char kLieShape[] = "lie";
enum class CharacterLook { Player, GuestSwimsuit, GuestSunhat, GuestShirt, Helper };
std::shared_ptr<Mesh> CharacterMesh(CharacterLook look);
inline constexpr int kCharacterGuestLooks = 3;
// The guest looks in turn, for pools that dress their guests by index.
CharacterLook GuestLook(int index);

// The sun lounger, 2 m long along z, head end at -z; its top is at y = 0.45.
std::shared_ptr<Mesh> LoungerMesh();
// The parasol beside a lounger; blend shape 0 ("fold") at 100 folds it down to its pole,
// at 0 it stands open.
std::shared_ptr<Mesh> ParasolMesh();

// A towel folded for a pile (0.5 × 0.08 × 0.35): clean is a neat striped block, dirty a
// crumpled, stained heap.
std::shared_ptr<Mesh> TowelMesh(bool dirty);
// A towel laid out flat on a lounger (0.7 × 1.6).
std::shared_ptr<Mesh> LaidTowelMesh(bool dirty);

// The towel table: a counter of `places` marked spots in a row along x.
std::shared_ptr<Mesh> TowelTableMesh(int places);

// The washing machine's cabinet (1.2 m cube with a round window at +z), its door (a ring
// hinged at its left edge, centred on the origin) and its drum (shape 0 "wobble").
std::shared_ptr<Mesh> WashingMachineMesh();
std::shared_ptr<Mesh> WashingMachineDoorMesh();
std::shared_ptr<Mesh> WashingMachineDrumMesh();

// A bundle of banknotes (0.3 × 0.06 × 0.16).
std::shared_ptr<Mesh> MoneyMesh();
// The price tag's plate on the ground (1.6 m square, 0.08 m thick) with a raised white rim:
// deep blue while for sale, grey while it cannot be bought yet.
// A padlock lying flat, 0.34 m wide: the mark of a price tag that cannot be bought yet.
std::shared_ptr<Mesh> PadlockMesh();
std::shared_ptr<Mesh> PriceTagMesh(bool forSale = true);
// The upgrade stand: a kiosk with an awning.
std::shared_ptr<Mesh> UpgradeStandMesh();
// A rope line on low posts around a width × depth rectangle centred on the origin.
std::shared_ptr<Mesh> ZoneBoundaryMesh(float width, float depth);
// Props, standing on y = 0. A palm `height` tall to the crown; a beach shower; the beach bar
// with its roof over a counter of the given footprint (size.y is its height to the eaves); a
// wooden crate for anything else that blocks the way.
std::shared_ptr<Mesh> PalmMesh(float height);
std::shared_ptr<Mesh> ShowerMesh(float height);
std::shared_ptr<Mesh> BeachBarMesh(Vector3 size);
std::shared_ptr<Mesh> CrateMesh(Vector3 size);
// The prop for one of the level's obstacles by its name ("Palm", "Shower", "Bar"; a crate for
// any other), sized to its footprint.
std::shared_ptr<Mesh> ObstacleMesh(const std::string& kind, Vector3 size);

// A bright arrow pointing down at y = 0, its tail up at 1.2 m.
std::shared_ptr<Mesh> TutorialArrowMesh();

}  // namespace lido
