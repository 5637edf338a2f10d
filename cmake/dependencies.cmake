# Third-party libraries from Debian's packages (scripts/setup installs them), or for the browser
# build from the cache that scripts/web fills (cmake/web.cmake). Either way they come as the
# targets bullet_physics, recast_detour, nlohmann_json::nlohmann_json and gl_api, and SDL2 as
# SDL2_INCLUDE_DIRS and SDL2_LIBRARIES.
if(LIDO_WEB)
  include(cmake/web.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(bullet_physics INTERFACE)
target_link_libraries(bullet_physics INTERFACE PkgConfig::BULLET)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(recast_detour INTERFACE)
target_link_libraries(recast_detour INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
find_package(nlohmann_json 3 REQUIRED)
if(LIDO_DESKTOP)
  # The desktop game's window, sound, GL loading and font rasterizer.
  find_package(SDL2 REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  add_library(gl_api INTERFACE)
  target_link_libraries(gl_api INTERFACE PkgConfig::EPOXY)
  find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
endif()
