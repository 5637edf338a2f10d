# Installing the game: `cmake --install` lays it out as Debian lays out games under the prefix
# (programs in games/, data in share/games/lido), and CPack turns the same layout into a .deb
# (scripts/package). The installed `lido` finds its data from its own folder, so it runs from
# any working directory.
include(GNUInstallDirs)

set(LIDO_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/lido)
install(TARGETS lido lido-save RUNTIME DESTINATION ${LIDO_INSTALL_BINDIR})
install(FILES assets/levels/beach_club.json assets/levels/beach_pier.json DESTINATION ${LIDO_INSTALL_DATADIR}/levels)
install(FILES packaging/org.lido.Lido.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/org.lido.Lido.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES packaging/icons/${size}x${size}/lido.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/icons/lido.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The fonts are Debian's (fonts-dejavu-core), linked from the game's data so the game draws
# with DejaVu Sans whatever fontconfig would pick; a copy would duplicate the font package.
# Relative under /usr, as Debian wants; absolute under another prefix, whose share/fonts is empty.
set(LIDO_SYSTEM_FONTS /usr/share/fonts/truetype/dejavu)
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LIDO_INSTALL_DATADIR}/fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  set(target \"${LIDO_SYSTEM_FONTS}\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    file(RELATIVE_PATH target \"/usr/${LIDO_INSTALL_DATADIR}/fonts\" \"${LIDO_SYSTEM_FONTS}\")
  endif()
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    message(STATUS \"Linking: \${fonts}/\${font} -> \${target}/\${font}\")
    file(CREATE_LINK \"\${target}/\${font}\" \"\${fonts}/\${font}\" SYMBOLIC)
  endforeach()
")

# The manual pages come from the options table at build time (the same text as --help); they
# and the changelog are compressed as Debian ships them, without a time stamp.
set(LIDO_MAN_DIR ${CMAKE_BINARY_DIR}/man)
add_custom_command(OUTPUT ${LIDO_MAN_DIR}/lido.6.gz ${LIDO_MAN_DIR}/lido-save.6.gz
  COMMAND lido-manual ${LIDO_MAN_DIR} ${PROJECT_VERSION} ${LIDO_RELEASE_DATE}
  COMMAND gzip -9nf ${LIDO_MAN_DIR}/lido.6 ${LIDO_MAN_DIR}/lido-save.6
  DEPENDS lido-manual
  COMMENT "Writing the manual pages"
  VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(lido_docs ALL DEPENDS ${LIDO_MAN_DIR}/lido.6.gz ${LIDO_MAN_DIR}/lido-save.6.gz
                                        ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${LIDO_MAN_DIR}/lido.6.gz ${LIDO_MAN_DIR}/lido-save.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${LIDO_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lido)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lido")
set(CPACK_PACKAGE_CONTACT "Lido maintainers <maintainers@lido.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "beach-club management game played with one thumb")
# Debian shows the description as it stands, after the summary: lines of at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Guests arrive at your beach club, lie on the sun loungers, pay and leave a
dirty towel behind. Carry towels between the towel table, the loungers and
the washing machine, pick up the money and spend it on loungers, zones,
upgrades and helpers.
.
Play it with the mouse, a touchscreen, the keyboard or a gamepad, in a
portrait or a landscape window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the binaries link come from dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

# An install into a temporary prefix runs from another working directory.
add_test(NAME installed_game
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_game_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_game PROPERTIES LABELS install TIMEOUT 300)
