#pragma once

#include "engine/core/game_object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

class CleanTowelsTable;

// Scene data of the washing machine; the level file fills it.
struct WashingMachineOptions {
  float washingTime = 5.f;
  int capacity = 3;
  Vector3 volumeSize{3.f, 2.f, 3.f};
  CleanTowelsTable* towelsTable = nullptr;
};

// The washing machine: body, drum meshes that wobble by their first blend shape, the door,
// the point inside the drum, the world-space load label ("0/3") and the progress ring.
Template WashingMachinePrefab(WashingMachineOptions options = {});

// The machine's screen panel with its start button, hidden until a machine is shown on it.
Template WashingMachinePanelPrefab();

}  // namespace lido
