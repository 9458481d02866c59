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

# The release's date and what changed come from the changelog's latest
# entry, whose version must be the project's.
include(${CMAKE_CURRENT_LIST_DIR}/Release.cmake)
quorvel_release_from_changelog(${PROJECT_SOURCE_DIR}/debian/changelog)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/org.quorvel.quorvel.desktop.in
  ${QUORVEL_LINUX_DIR}/${QUORVEL_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/org.quorvel.quorvel.metainfo.xml.in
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

# The licences in Debian's machine-readable form, as doc/<package>/copyright
# (the same file the Debian source package installs); it reads as well elsewhere.
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page and the package's changelog, compressed the way Debian
# wants them: gzip -9 without name and time, so builds stay reproducible.
# configure_file makes CMake run again when either source changes.
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/quorvel.1.in
  ${QUORVEL_LINUX_DIR}/quorvel.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/debian/changelog
  ${QUORVEL_LINUX_DIR}/changelog COPYONLY)
foreach(file IN ITEMS quorvel.1 changelog)
  execute_process(COMMAND gzip -9n -c ${QUORVEL_LINUX_DIR}/${file}
    OUTPUT_FILE ${QUORVEL_LINUX_DIR}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${QUORVEL_LINUX_DIR}/quorvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The version has no Debian revision, so this is a native package, whose
# changelog Debian expects as changelog.gz (not changelog.Debian.gz).
install(FILES ${QUORVEL_LINUX_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's description and fields are those of the Debian source
# package (debian/control), so both ways of packaging say the same.
file(READ ${PROJECT_SOURCE_DIR}/debian/control QUORVEL_CONTROL)
configure_file(${PROJECT_SOURCE_DIR}/debian/control ${QUORVEL_LINUX_DIR}/control COPYONLY)
function(quorvel_control_field name var)
  if(NOT QUORVEL_CONTROL MATCHES "\n${name}: ([^\n]*(\n [^\n]*)*)")
    message(FATAL_ERROR "debian/control has no ${name} field")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
quorvel_control_field(Maintainer CPACK_PACKAGE_CONTACT)
quorvel_control_field(Section CPACK_DEBIAN_PACKAGE_SECTION)
quorvel_control_field(Priority CPACK_DEBIAN_PACKAGE_PRIORITY)
quorvel_control_field(Recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)
quorvel_control_field(Description description)
string(FIND "${description}" "\n" cut)
string(SUBSTRING "${description}" 0 ${cut} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR cut "${cut} + 2")
string(SUBSTRING "${description}" ${cut} -1 description)
string(REPLACE "\n " "\n" CPACK_PACKAGE_DESCRIPTION "${description}")

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORVEL_PRODUCT_URL})
set(CPACK_STRIP_FILES ON)
# What dh_strip also drops: the compilers' .comment notes.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebStrip.cmake)
set(CPACK_QUORVEL_OBJCOPY ${CMAKE_OBJCOPY})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVEL_PRODUCT_URL})
# Library dependencies come from the binary itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
