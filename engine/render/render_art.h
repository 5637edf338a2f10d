#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/shape_poser.h"
#include "engine/ui/sprite_painter.h"

namespace engine {

// What a game registers with the renderer: the sprites it paints besides the atlas's plain
// shapes, other names for sprites, and what bends its characters' blend shapes. The engine draws
// no art of its own beyond plain shapes, so new art never needs an engine edit.
struct RenderArt {
  std::vector<SpritePainter> sprites;
  std::vector<SpriteAlias> spriteAliases;
  std::shared_ptr<ShapePoser> poser;  // none: no mesh is posed
  // The folder of the fonts the game was installed with, looked in before the system's; empty
  // for none.
  std::filesystem::path fontFolder;
  // The tag of the object that stays in sight through whatever stands before it (the player's
  // character); empty: nothing is drawn faint.
  std::string seeThroughTag;
};

}  // namespace engine
