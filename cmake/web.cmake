# The browser build (LIDO_WEB, with emscripten): the third-party libraries come from the prefix
# that scripts/web builds them into (LIDO_WEB_PREFIX); the game links into lido.js, lido.wasm
# and lido.data, and the site to serve is assembled in build-web/site after the link.
set(LIDO_WEB_PREFIX "" CACHE PATH "Where scripts/web installed SDL2, Bullet, Recast and the header-only libraries")
if(NOT LIDO_WEB_PREFIX OR NOT EXISTS "${LIDO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "LIDO_WEB_PREFIX (${LIDO_WEB_PREFIX}) holds no web build of the libraries: run scripts/web")
endif()
set(LIDO_WEB_INCLUDE "${LIDO_WEB_PREFIX}/include")
set(LIDO_WEB_LIB "${LIDO_WEB_PREFIX}/lib")

# A damaged save is reported and replaced, by catching what the reader throws: without
# exception catching (emscripten leaves it off by default) the throw would end the game.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# libc++ 13 has the coroutine library only as std::experimental (engine/core/std_compat.h),
# which clang 14 calls deprecated at every co_await.
list(APPEND LIDO_WARNINGS -Wno-deprecated-experimental-coroutine)

# No threads in the browser build (they would need cross-origin isolation of the page).
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(bullet_physics INTERFACE)
target_include_directories(bullet_physics SYSTEM INTERFACE "${LIDO_WEB_INCLUDE}/bullet")
target_link_libraries(bullet_physics INTERFACE
  "${LIDO_WEB_LIB}/libBulletDynamics.a" "${LIDO_WEB_LIB}/libBulletCollision.a" "${LIDO_WEB_LIB}/libLinearMath.a")

add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE "${LIDO_WEB_INCLUDE}/recastnavigation")
target_link_libraries(recast_detour INTERFACE
  "${LIDO_WEB_LIB}/libDetourCrowd.a" "${LIDO_WEB_LIB}/libDetour.a" "${LIDO_WEB_LIB}/libRecast.a")

# Header-only, copied from Debian's packages into the prefix (not /usr/include itself, whose C
# library headers are the desktop's, not emscripten's).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${LIDO_WEB_INCLUDE}")
set(STB_INCLUDE_DIR "${LIDO_WEB_INCLUDE}")

set(SDL2_INCLUDE_DIRS "${LIDO_WEB_INCLUDE}/SDL2")
set(SDL2_LIBRARIES "${LIDO_WEB_LIB}/libSDL2.a")

# WebGL 2 comes with the link flags below; engine/render/gl.h includes its GLES 3 header.
add_library(gl_api INTERFACE)

# Links `target` as the page's lido.js (not .html: emcc's HTML minifier fails on the shell
# page) and assembles the site in build-web/site after every link.
function(lido_web_executable target)
  file(GLOB js_libraries CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/lib/*.js")
  list(SORT js_libraries)
  # The fonts go in cut down to the code points the interface atlas bakes (web/font_glyphs.txt):
  # 32 KB each instead of 740, the same glyphs drawn the same way. They lie at the path where
  # the atlas looks for them on Debian.
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  set(glyphs "${CMAKE_SOURCE_DIR}/web/font_glyphs.txt")
  set(fonts)
  set(font_options)
  foreach(name DejaVuSans DejaVuSans-Bold)
    set(source /usr/share/fonts/truetype/dejavu/${name}.ttf)
    set(cut "${CMAKE_BINARY_DIR}/fonts/${name}.ttf")
    add_custom_command(OUTPUT "${cut}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/fonts"
      COMMAND "${PYFTSUBSET}" "${source}" "--unicodes-file=${glyphs}" "--output-file=${cut}" --no-hinting
              --layout-features= "--name-IDs=*" --name-legacy "--name-languages=*" --notdef-outline
      DEPENDS "${source}" "${glyphs}"
      COMMENT "Cutting ${name} down to the interface's glyphs"
      VERBATIM)
    list(APPEND fonts "${cut}")
    list(APPEND font_options "SHELL:--preload-file ${cut}@${source}")
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${fonts})
  add_dependencies(${target} ${target}_fonts lido_catalogues)
  # Every beach's level file, each at /assets/levels/<name> in the page's file system.
  set(levels "${CMAKE_SOURCE_DIR}/assets/levels/beach_club.json" "${CMAKE_SOURCE_DIR}/assets/levels/beach_pier.json")
  set(options
    -O3
    -sALLOW_MEMORY_GROWTH=1
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_lido_visibility,_lido_state_json"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,addRunDependency,removeRunDependency"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/locale")
  foreach(level IN LISTS levels)
    get_filename_component(name "${level}" NAME)
    list(APPEND options "SHELL:--preload-file ${level}@/assets/levels/${name}")
  endforeach()
  list(APPEND options ${font_options})
  foreach(library IN LISTS js_libraries)
    list(APPEND options "SHELL:--js-library ${library}")
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${js_libraries};${levels};${fonts};${LIDO_CATALOGUES}")

  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DJS_FILE=$<TARGET_FILE:${target}>" -P "${CMAKE_SOURCE_DIR}/cmake/web_keep_stack.cmake"
    VERBATIM)
  # The site is put together on every build, so that a change to the page alone (web/site)
  # reaches it too, not only a new link of the game.
  add_custom_target(${target}_site ALL
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" "-DBUILD_DIR=$<TARGET_FILE_DIR:${target}>"
            "-DSITE_DIR=${CMAKE_BINARY_DIR}/site" -P "${CMAKE_SOURCE_DIR}/web/assemble_site.cmake"
    COMMENT "Assembling the site in ${CMAKE_BINARY_DIR}/site"
    VERBATIM)
  add_dependencies(${target}_site ${target})
endfunction()
