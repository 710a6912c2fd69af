# Installs the game alone: `drel` under games (where Debian keeps games), its generated
# resources under share/drel, the menu entry, metadata, icons and manual page under share, the
# copyright and changelog under share/doc/drel; nothing from the tests, tools or benchmarks.
# `cpack -G DEB` in the build folder makes a Debian package of the same files.
include(GNUInstallDirs)

set(DREL_INSTALL_GAMESDIR games)
set(DREL_PACKAGE_SOURCES ${CMAKE_SOURCE_DIR}/cmake/package)
set(DREL_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# The manual page and the changelog go in compressed as Debian wants them: gzip -9, without the
# file's name and time, so that two builds give the same bytes.
find_program(DREL_GZIP gzip REQUIRED)
set(package_docs "")
foreach(doc drel.6 changelog)
  add_custom_command(
    OUTPUT ${DREL_PACKAGE_DIR}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${DREL_PACKAGE_SOURCES}/${doc} ${DREL_PACKAGE_DIR}/${doc}
    COMMAND ${DREL_GZIP} -9nf ${DREL_PACKAGE_DIR}/${doc}
    DEPENDS ${DREL_PACKAGE_SOURCES}/${doc}
    COMMENT "Compressing ${doc}"
    VERBATIM)
  list(APPEND package_docs ${DREL_PACKAGE_DIR}/${doc}.gz)
endforeach()
add_custom_target(package-docs ALL DEPENDS ${package_docs})

install(TARGETS drel RUNTIME DESTINATION ${DREL_INSTALL_GAMESDIR})
install(DIRECTORY ${DREL_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/drel
        PATTERN contact-sheet.png EXCLUDE)
install(DIRECTORY ${DREL_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${DREL_DESKTOP_DIR}/metainfo/${DREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DREL_DESKTOP_DIR}/screenshots/${DREL_APP_ID}-1.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/drel/screenshots OPTIONAL)
install(FILES ${DREL_PACKAGE_DIR}/drel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DREL_PACKAGE_SOURCES}/copyright ${DREL_PACKAGE_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/drel)
# The menu entry names the installed binary, wherever --prefix put it (DESTDIR aside).
install(CODE "
  file(READ \"${DREL_DESKTOP_DIR}/applications/${DREL_APP_ID}.desktop\" entry)
  string(REPLACE \"@DREL_EXEC@\" \"\${CMAKE_INSTALL_PREFIX}/${DREL_INSTALL_GAMESDIR}/drel\" entry \"\${entry}\")
  set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  file(MAKE_DIRECTORY \"\${target}\")
  file(WRITE \"\${target}/${DREL_APP_ID}.desktop\" \"\${entry}\")
  message(STATUS \"Installing: \${target}/${DREL_APP_ID}.desktop\")
")

set(CPACK_PACKAGE_NAME drel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four-seat rummy-type card game against the computer")
file(READ ${DREL_PACKAGE_SOURCES}/description CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT "Drel developers <developers@drel.example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://drel.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps (dpkg-dev) turns the binary's libraries into the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the linker does not name them: OpenGL and EGL through libepoxy (libgl1,
# libegl1, with Mesa's drivers behind them) and the system's DejaVu fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libegl-mesa0, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
