# The game binary `lido` (app/main.cpp): the game in its window, or headless with --headless
# (always headless in a build without the desktop).
lido_executable(lido SOURCES app/main.cpp DEPS lido_runner)
configure_file(cmake/version.h.in ${CMAKE_BINARY_DIR}/generated/lido_version.h)
target_include_directories(lido PRIVATE ${CMAKE_BINARY_DIR}/generated)

if(NOT LIDO_DESKTOP)
  return()
endif()

# The desktop game: the window, input mapping and frame pacing in lido_app, which `lido` opens
# unless it runs headless, and the viewer lido-view.
set(LIDO_APP_SOURCES
  app/desktop_app.cpp
  app/desktop_options.cpp
  app/full_club.cpp
  app/game_window.cpp
  app/gamepad_menu.cpp
  app/gamepads.cpp
  app/joystick_size.cpp
  app/sdl_input.cpp
  app/web_page.cpp
  app/window_icon.cpp)
# The window's icon is the menu entry's, built into the program so that it needs no file.
set(LIDO_WINDOW_ICON "${CMAKE_SOURCE_DIR}/packaging/icons/128x128/lido.png")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/generated/lido_window_icon.h
  COMMAND ${CMAKE_COMMAND} -DINPUT=${LIDO_WINDOW_ICON} -DOUTPUT=${CMAKE_BINARY_DIR}/generated/lido_window_icon.h
          -DNAME=kWindowIconPng -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
  DEPENDS ${LIDO_WINDOW_ICON} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
  COMMENT "Building the window's icon into the program"
  VERBATIM)
list(APPEND LIDO_APP_SOURCES ${CMAKE_BINARY_DIR}/generated/lido_window_icon.h)
lido_library(lido_app SOURCES ${LIDO_APP_SOURCES} DEPS game lido_runner engine_render engine_audio)
target_include_directories(lido_app PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_include_directories(lido_app SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_link_libraries(lido_app PUBLIC ${SDL2_LIBRARIES})
target_compile_definitions(lido_app PUBLIC LIDO_HAS_DESKTOP=1)
target_link_libraries(lido PRIVATE lido_app)

if(NOT LIDO_WEB)
  lido_executable(lido-view SOURCES app/view_main.cpp DEPS lido_app)
  target_include_directories(lido-view PRIVATE ${CMAKE_BINARY_DIR}/generated)
endif()
