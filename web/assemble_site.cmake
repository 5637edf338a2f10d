# Assembles the site to serve: the page's files (web/site) and the three files the link emits,
# with the offline copy's cache named after a hash of all of them, so that a new build replaces
# the whole offline copy and an unchanged one keeps it.
#   cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<folder of lido.js> -DSITE_DIR=<site> -P web/assemble_site.cmake
foreach(var SOURCE_DIR BUILD_DIR SITE_DIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "assemble_site: give -D${var}=... (see the head of this file)")
  endif()
endforeach()

set(emitted lido.js lido.wasm lido.data)
set(missing "")
foreach(name IN LISTS emitted)
  if(NOT EXISTS "${BUILD_DIR}/${name}")
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  string(REPLACE ";" ", " missing "${missing}")
  message(FATAL_ERROR "assemble_site: the build emitted no ${missing} in ${BUILD_DIR}: "
                      "the site needs lido.js, lido.wasm and lido.data from the web link")
endif()

set(page "${SOURCE_DIR}/web/site")
if(NOT EXISTS "${page}/index.html" OR NOT EXISTS "${page}/sw.js")
  message(FATAL_ERROR "assemble_site: ${page} holds no index.html and sw.js")
endif()

# A fresh folder: a file dropped from the page must not linger in the site. Only a folder that
# is a site already (or empty) is cleared, so that a mistyped SITE_DIR loses nothing.
get_filename_component(site "${SITE_DIR}" ABSOLUTE)
get_filename_component(emitter "${BUILD_DIR}" ABSOLUTE)
get_filename_component(source "${SOURCE_DIR}" ABSOLUTE)
if(site STREQUAL emitter OR site STREQUAL source OR site STREQUAL "${source}/web/site")
  message(FATAL_ERROR "assemble_site: SITE_DIR must be a folder of its own, not ${SITE_DIR}")
endif()
if(EXISTS "${SITE_DIR}")
  file(GLOB present "${SITE_DIR}/*")
  if(present AND NOT EXISTS "${SITE_DIR}/index.html")
    message(FATAL_ERROR "assemble_site: ${SITE_DIR} holds files but no site; give the site's own folder")
  endif()
endif()
file(REMOVE_RECURSE "${SITE_DIR}")
file(MAKE_DIRECTORY "${SITE_DIR}")
file(COPY "${page}/" DESTINATION "${SITE_DIR}")
foreach(name IN LISTS emitted)
  file(COPY "${BUILD_DIR}/${name}" DESTINATION "${SITE_DIR}")
endforeach()

# The hash covers every file served, by name and content, in a fixed order.
file(GLOB_RECURSE served RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(SORT served)
set(digests "")
foreach(name IN LISTS served)
  file(SHA256 "${SITE_DIR}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 build)

file(READ "${SITE_DIR}/sw.js" worker)
string(FIND "${worker}" "__LIDO_BUILD__" at)
if(at EQUAL -1)
  message(FATAL_ERROR "assemble_site: web/site/sw.js has no __LIDO_BUILD__ to stamp")
endif()
string(REPLACE "__LIDO_BUILD__" "${build}" worker "${worker}")
file(WRITE "${SITE_DIR}/sw.js" "${worker}")
message(STATUS "The site is in ${SITE_DIR} (build ${build})")
