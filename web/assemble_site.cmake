# Assembles the site to serve: the page's files (web/site) and the three files the link emits,
# with the offline copy's cache named after a hash of all of them, so that a new build replaces
# the whole offline copy and an unchanged one keeps it.
#   cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<folder of lido.js> -DSITE_DIR=<site> -P web/assemble_site.cmake
foreach(var SOURCE_DIR BUILD_DIR SITE_DIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "assemble_site: give -D${var}=... (see the head of this file)")
  endif()
endforeach()

# Absolute from here on: globbing relative to a relative folder finds nothing.
get_filename_component(site "${SITE_DIR}" ABSOLUTE)
get_filename_component(emitter "${BUILD_DIR}" ABSOLUTE)
get_filename_component(source "${SOURCE_DIR}" ABSOLUTE)

set(emitted lido.js lido.wasm lido.data)
set(missing "")
foreach(name IN LISTS emitted)
  if(NOT EXISTS "${emitter}/${name}")
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  string(REPLACE ";" ", " missing "${missing}")
  message(FATAL_ERROR "assemble_site: the build emitted no ${missing} in ${emitter}: "
                      "the site needs lido.js, lido.wasm and lido.data from the web link")
endif()

set(page "${source}/web/site")
if(NOT EXISTS "${page}/index.html" OR NOT EXISTS "${page}/sw.js")
  message(FATAL_ERROR "assemble_site: ${page} holds no index.html and sw.js")
endif()

# A fresh folder: a file dropped from the page must not linger in the site. Only a folder that
# is a site already (or empty) is cleared, so that a mistyped SITE_DIR loses nothing.
if(site STREQUAL emitter OR site STREQUAL source OR site STREQUAL "${source}/web/site")
  message(FATAL_ERROR "assemble_site: SITE_DIR must be a folder of its own, not ${SITE_DIR}")
endif()
if(EXISTS "${site}")
  file(GLOB present "${site}/*")
  if(present AND NOT EXISTS "${site}/index.html")
    message(FATAL_ERROR "assemble_site: ${site} holds files but no site; give the site's own folder")
  endif()
endif()
file(REMOVE_RECURSE "${site}")
file(MAKE_DIRECTORY "${site}")
file(COPY "${page}/" DESTINATION "${site}")
foreach(name IN LISTS emitted)
  file(COPY "${emitter}/${name}" DESTINATION "${site}")
endforeach()

# The hash covers every file served, by name and content, in a fixed order.
file(GLOB_RECURSE served RELATIVE "${site}" "${site}/*")
list(SORT served)
set(digests "")
foreach(name IN LISTS served)
  file(SHA256 "${site}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 build)

file(READ "${site}/sw.js" worker)
string(FIND "${worker}" "__LIDO_BUILD__" at)
if(at EQUAL -1)
  message(FATAL_ERROR "assemble_site: web/site/sw.js has no __LIDO_BUILD__ to stamp")
endif()
string(REPLACE "__LIDO_BUILD__" "${build}" worker "${worker}")
file(WRITE "${site}/sw.js" "${worker}")
message(STATUS "The site is in ${site} (build ${build})")
