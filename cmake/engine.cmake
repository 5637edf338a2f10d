# The engine's libraries besides the core. Each folder adds itself here once it exists.
set(LIDO_ENGINE_LIBS engine_core)
add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE ${LIDO_ENGINE_LIBS})
