# The desktop game (built with LIDO_DESKTOP): the window, input mapping and frame pacing in
# lido_app, which the game binary `lido` opens unless it runs headless, and the viewer lido-view.
set(LIDO_APP_SOURCES
  app/desktop_app.cpp
  app/desktop_options.cpp
  app/full_club.cpp
  app/game_window.cpp
  app/gamepad_menu.cpp
  app/gamepads.cpp
  app/joystick_size.cpp
  app/sdl_input.cpp)
lido_library(lido_app SOURCES ${LIDO_APP_SOURCES} DEPS game lido_runner engine_render engine_audio)
target_include_directories(lido_app SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_link_libraries(lido_app PUBLIC ${SDL2_LIBRARIES})
target_compile_definitions(lido_app PUBLIC LIDO_HAS_DESKTOP=1)

lido_executable(lido-view SOURCES app/view_main.cpp DEPS lido_app)
