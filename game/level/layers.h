#pragma once

// The club's layer numbers. The level file names them (the physics layer table); prefabs and
// behaviours use these constants so that the two always agree.
namespace lido::Layers {

constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int UI = 5;
constexpr int Ground = 6;  // sand, paths, steps: what the character stands on
constexpr int Worker = 7;  // the player's character and hired helpers
constexpr int Guest = 8;
constexpr int Seat = 9;         // lounger trigger volumes
constexpr int TowelTable = 10;  // the table's pick-up volume
constexpr int Money = 11;       // money pieces on the sand
constexpr int Unlockable = 12;  // price tags
constexpr int Obstacle = 13;    // static things agents walk around
constexpr int Machine = 14;     // the washing machine's volume
constexpr int Stand = 15;       // the upgrade stand's volume

}  // namespace lido::Layers

namespace lido::Tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* Meta = "Meta";
}  // namespace lido::Tags
