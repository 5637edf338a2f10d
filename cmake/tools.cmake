# The headless runner and the autoplay player: a library beside the game binary's main.cpp, so
# that the tests and the desktop game can drive them too.
set(LIDO_RUNNER_SOURCES
  tools/lido/autoplay_finger.cpp
  tools/lido/autoplay_player.cpp
  tools/lido/autoplay_route.cpp
  tools/lido/club_recorder.cpp
  tools/lido/headless_run.cpp
  tools/lido/html_report.cpp
  tools/lido/options.cpp
  tools/lido/options_files.cpp
  tools/lido/progress_bar.cpp
  tools/lido/summary_json.cpp)
lido_library(lido_runner SOURCES ${LIDO_RUNNER_SOURCES} DEPS game)

# The game binary: the desktop game in its window, or headless with --headless (and always in
# a build without the desktop).
lido_executable(lido SOURCES tools/lido/main.cpp DEPS lido_runner)
configure_file(cmake/version.h.in ${CMAKE_BINARY_DIR}/generated/lido_version.h)
target_include_directories(lido PRIVATE ${CMAKE_BINARY_DIR}/generated)
if(LIDO_DESKTOP)
  target_link_libraries(lido PRIVATE lido_app)
endif()

# The save inspector.
lido_executable(lido-save SOURCES tools/lido_save/main.cpp DEPS game)
