# The engine's libraries besides the core, one per folder pair. Every engine folder is listed
# here from the start so that adding sources never needs an edit.
lido_library(engine_physics DIRS engine/physics engine/nav DEPS engine_core PkgConfig::BULLET recast_detour)
lido_library(engine_ui DIRS engine/ui engine/camera DEPS engine_core)
lido_library(engine_platform DIRS engine/platform engine/serial DEPS engine_core nlohmann_json::nlohmann_json)
add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE engine_core engine_physics engine_ui engine_platform)
