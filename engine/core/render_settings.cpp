/*
 * Looks the settings up through the current engine on each call.
 */
#include "engine/core/render_settings.h"

#include "engine/core/engine.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return Engine::Current().renderSettings(); }

}  // namespace engine
