#pragma once

#include "engine/render/render_art.h"
#include "game/engine_names.h"

namespace lido {

// The club's art for the renderer: its interface sprites (the coin, the banknotes, the menus'
// round buttons, the cleaning mark), the names its interface uses for the plain shapes, and the
// poses of its characters.
RenderArt ClubArt();

}  // namespace lido
