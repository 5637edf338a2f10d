#pragma once

namespace lido {

class Engine;

// A beach club built only from the engine's model and the procedural models, the size of a
// fully unlocked club: ~40 loungers, ~60 guests, helpers, 200 money pieces, the table, the
// washing machine, the stand, price tags, zones, effects, world labels and a HUD. For the
// viewer, its screenshots and the render benchmark.
struct DemoClubSize {
  int loungers = 40;
  int guests = 60;
  int helpers = 3;
  int moneyPieces = 200;
};

void BuildDemoClub(Engine& engine, const DemoClubSize& size = {});

}  // namespace lido
