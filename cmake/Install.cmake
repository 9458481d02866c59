# SPDX-License-Identifier: MIT
# Desktop integration files, icons, licence and the Debian package.
if(NOT QUORVEL_BUILD_APP)
  return()
endif()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstall.cmake)
  return()
endif()

# Desktop environments find the entry, the metadata and the icon by the
# application id, so every installed name carries it.
set(QUORVEL_LINUX_DIR ${PROJECT_BINARY_DIR}/linux)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/org.quorvel.Quorvel.desktop.in
  ${QUORVEL_LINUX_DIR}/${QUORVEL_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/org.quorvel.Quorvel.metainfo.xml.in
  ${QUORVEL_LINUX_DIR}/${QUORVEL_APP_ID}.metainfo.xml @ONLY)

install(FILES ${QUORVEL_LINUX_DIR}/${QUORVEL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUORVEL_LINUX_DIR}/${QUORVEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(QUORVEL_ICON_SIZES 16 24 32 48 64 128 256)
foreach(size IN LISTS QUORVEL_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvel-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${QUORVEL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvel.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${QUORVEL_APP_ID}.svg)

# Debian wants the licence as doc/<package>/copyright; it reads as well elsewhere.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME copyright)

# The manual page and the package's changelog, compressed the way Debian
# wants them: gzip -9 without name and time, so builds stay reproducible.
# configure_file makes CMake run again when either source changes.
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/quorvel.1.in
  ${QUORVEL_LINUX_DIR}/quorvel.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/changelog
  ${QUORVEL_LINUX_DIR}/changelog COPYONLY)
foreach(file IN ITEMS quorvel.1 changelog)
  execute_process(COMMAND gzip -9n -c ${QUORVEL_LINUX_DIR}/${file}
    OUTPUT_FILE ${QUORVEL_LINUX_DIR}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${QUORVEL_LINUX_DIR}/quorvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The version has no Debian revision, so this is a native package, whose
# changelog Debian expects as changelog.gz (not changelog.Debian.gz).
install(FILES ${QUORVEL_LINUX_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
set(CPACK_PACKAGE_CONTACT "The Quorvel developers <developers@quorvel.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORVEL_PRODUCT_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Answers a yes-or-no question you keep in mind")
# Line breaks keep the Debian description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [[Think of a question that can be answered with yes or no and press the
start button: Quorvel counts up to one hundred per cent while a gauge
wanders and prompts flicker, then shows its answer. It keeps launch and
answer statistics, shows aphorisms, has eleven background pictures and
speaks English or Russian.]])
set(CPACK_STRIP_FILES ON)
# What dh_strip also drops: the compilers' .comment notes.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebStrip.cmake)
set(CPACK_QUORVEL_OBJCOPY ${CMAKE_OBJCOPY})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An amusement, yet Debian's games section would move the program to
# /usr/games; it stays in bin/ like in any other install, so: misc.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVEL_PRODUCT_URL})
# Library dependencies come from the binary itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows name fonts that fontconfig maps to Liberation.
# qt6-wayland lets the program run as a native Wayland client;
# qt6-translations-l10n gives Qt's own buttons Russian texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland, qt6-translations-l10n")

include(CPack)
