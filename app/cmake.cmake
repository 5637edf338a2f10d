if(NOT LIDO_DESKTOP)
  return()
endif()

# The desktop game: window, renderer, audio and input on SDL2 and OpenGL.
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)

file(GLOB_RECURSE LIDO_DESKTOP_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/render/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/audio/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER LIDO_DESKTOP_SOURCES EXCLUDE REGEX "/app/(main|view_main)\\.cpp$")
add_library(lido_desktop STATIC ${LIDO_DESKTOP_SOURCES})
target_compile_options(lido_desktop PRIVATE ${LIDO_WARNINGS})
target_include_directories(lido_desktop PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(lido_desktop SYSTEM PUBLIC ${STB_INCLUDE_DIR} ${SDL2_INCLUDE_DIRS})
target_link_libraries(lido_desktop PUBLIC game ${SDL2_LIBRARIES} PkgConfig::EPOXY)

add_executable(lido-view ${CMAKE_SOURCE_DIR}/app/view_main.cpp)
target_compile_options(lido-view PRIVATE ${LIDO_WARNINGS})
target_link_libraries(lido-view PRIVATE lido_desktop)

# The render benchmark needs the desktop library; lido_bench is defined after this file is read.
cmake_language(DEFER CALL target_link_libraries lido_bench PRIVATE lido_desktop)
cmake_language(DEFER CALL target_compile_definitions lido_bench PRIVATE LIDO_HAS_DESKTOP=1)
cmake_language(DEFER CALL target_link_libraries lido_tests PRIVATE lido_desktop)
cmake_language(DEFER CALL target_compile_definitions lido_tests PRIVATE LIDO_HAS_DESKTOP=1)

# The smoke test opens a real window, so it is registered only where a display or a virtual
# one exists: ctest -L render.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN OR DEFINED ENV{DISPLAY})
  add_test(NAME render_smoke COMMAND lido_tests --gtest_filter=RenderSmoke.*)
  set_tests_properties(render_smoke PROPERTIES LABELS render TIMEOUT 120
    ENVIRONMENT "LIDO_RENDER_SMOKE=1")
endif()
