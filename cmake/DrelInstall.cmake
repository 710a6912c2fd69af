# Installs the game alone: `drel` under bin, its generated resources under share/drel, the menu
# entry, metadata and icons under share; nothing from the tests, tools or benchmarks.
# `cpack -G DEB` in the build folder makes a Debian package of the same files.
include(GNUInstallDirs)

install(TARGETS drel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${DREL_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/drel
        PATTERN contact-sheet.png EXCLUDE)
install(DIRECTORY ${DREL_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${DREL_DESKTOP_DIR}/metainfo/${DREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DREL_DESKTOP_DIR}/screenshots/${DREL_APP_ID}-1.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/drel/screenshots OPTIONAL)
# The menu entry names the installed binary, wherever --prefix put it (DESTDIR aside).
install(CODE "
  file(READ \"${DREL_DESKTOP_DIR}/applications/${DREL_APP_ID}.desktop\" entry)
  string(REPLACE \"@DREL_EXEC@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/drel\" entry \"\${entry}\")
  set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  file(MAKE_DIRECTORY \"\${target}\")
  file(WRITE \"\${target}/${DREL_APP_ID}.desktop\" \"\${entry}\")
  message(STATUS \"Installing: \${target}/${DREL_APP_ID}.desktop\")
")

set(CPACK_PACKAGE_NAME drel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Four-seat rummy-type card game against three computer opponents")
set(CPACK_PACKAGE_CONTACT "Drel maintainers <drel@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps (dpkg-dev) turns the binary's libraries into the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The software renderer is loaded at run time, so the linker does not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)
