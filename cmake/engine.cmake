# The engine's libraries besides the core, one per folder pair. Every engine folder is listed
# here from the start so that adding sources never needs an edit.
lido_library(engine_physics DIRS engine/physics engine/nav DEPS engine_core PkgConfig::BULLET recast_detour)
lido_library(engine_ui DIRS engine/ui engine/camera DEPS engine_core)
lido_library(engine_platform DIRS engine/platform engine/serial DEPS engine_core nlohmann_json::nlohmann_json)
# The procedural models only build Mesh data, so they are part of every build: the game's
# prefabs attach them headless too. The GL renderer beside them is desktop-only (app/cmake.cmake).
lido_library(lido_models DIRS engine/render/models DEPS engine_core)
add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE engine_core engine_physics engine_ui engine_platform lido_models)
