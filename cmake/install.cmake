# Installing the game: `cmake --install` lays it out in the usual places under the prefix, and
# CPack turns the same layout into a .deb (scripts/package). The installed `lido` finds its level
# in ../share/lido beside its bin/ folder, so the game runs from any working directory.
include(GNUInstallDirs)

install(TARGETS lido lido-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES assets/levels/beach_club.json DESTINATION ${CMAKE_INSTALL_DATADIR}/lido/levels)
install(FILES packaging/org.lido.Lido.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/org.lido.Lido.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES packaging/icons/${size}x${size}/lido.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/icons/lido.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lido)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lido")
set(CPACK_PACKAGE_CONTACT "Lido maintainers <maintainers@lido.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "beach-club management game played with one thumb")
set(CPACK_PACKAGE_DESCRIPTION
    "Guests arrive at your beach club, lie on the sun loungers, pay and leave a dirty towel behind. \
Carry towels between the towel table, the loungers and the washing machine, pick up the money \
and spend it on loungers, zones, upgrades and helpers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binaries link come from dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

# An install into a temporary prefix runs from another working directory.
add_test(NAME installed_game
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_game_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_game PROPERTIES LABELS install TIMEOUT 300)
