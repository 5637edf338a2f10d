#pragma once

#include <vector>

#include "engine/render/character_pose.h"
#include "engine/ui/sprite_painter.h"

namespace lido {

// What a game registers with the renderer: the sprites it paints besides the atlas's plain
// shapes, other names for sprites, and the names its characters' poses are read from. The
// engine draws no art of its own beyond plain shapes, so new art never needs an engine edit.
struct RenderArt {
  std::vector<SpritePainter> sprites;
  std::vector<SpriteAlias> spriteAliases;
  CharacterPoser::Parameters pose;
};

}  // namespace lido
