# The interface's languages: po/<code>.po holds each language's translations of the English texts
# the code marks with Tr (po/lido.pot lists them; scripts/update-po refreshes both after a text
# changes). msgfmt checks each catalogue and writes it to <build>/locale/<code>/LC_MESSAGES/lido.mo,
# where the game of a build folder reads it; installs put it in share/locale.
set(LIDO_LANGUAGES de es)

find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt (Debian's gettext) is needed for the interface's languages: run scripts/setup")
endif()

set(LIDO_CATALOGUES "")
foreach(language IN LISTS LIDO_LANGUAGES)
  set(po "${CMAKE_SOURCE_DIR}/po/${language}.po")
  set(mo "${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/lido.mo")
  add_custom_command(OUTPUT "${mo}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES"
    COMMAND "${MSGFMT}" --check --output-file=${mo} ${po}
    DEPENDS "${po}"
    COMMENT "Building the ${language} catalogue"
    VERBATIM)
  list(APPEND LIDO_CATALOGUES "${mo}")
endforeach()
add_custom_target(lido_catalogues ALL DEPENDS ${LIDO_CATALOGUES})

if(NOT LIDO_WEB)
  include(GNUInstallDirs)
  foreach(language IN LISTS LIDO_LANGUAGES)
    install(FILES "${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/lido.mo"
            DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endforeach()
endif()
