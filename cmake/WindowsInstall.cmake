# SPDX-License-Identifier: MIT
# The program folder on Windows: the executable beside the Qt and compiler
# runtime DLLs it loads, Qt's plugins and its Russian texts, and the licences.
# Qt is linked as DLLs, so anyone may put in their own build of the same Qt.
set(QUORVEL_WIN_DIR ${CMAKE_INSTALL_BINDIR})
# Imported targets are seen only where they were found.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

foreach(module Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION ${QUORVEL_WIN_DIR})
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${QUORVEL_WIN_DIR}/plugins/platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${QUORVEL_WIN_DIR}/plugins/styles)
endif()

# mingw-w64's C++ runtime, which Qt's DLLs and the program share (an MSVC
# build has the system's runtime instead).
if(MINGW)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
      install(FILES ${path} DESTINATION ${QUORVEL_WIN_DIR})
    elseif(DEFINED QUORVEL_MINGW_STATIC_RUNTIME AND NOT QUORVEL_MINGW_STATIC_RUNTIME)
      message(FATAL_ERROR "${dll} not found beside ${CMAKE_CXX_COMPILER}")
    endif()
  endforeach()
endif()

# Qt's own buttons and boxes in Russian: the texts are the same on every system.
find_file(QUORVEL_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH)
if(QUORVEL_QTBASE_RU)
  install(FILES ${QUORVEL_QTBASE_RU} DESTINATION ${QUORVEL_WIN_DIR}/translations)
endif()
file(WRITE ${PROJECT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n")
install(FILES ${PROJECT_BINARY_DIR}/qt.conf DESTINATION ${QUORVEL_WIN_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QUORVEL_WIN_DIR} RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/resources/windows/THIRD-PARTY.txt DESTINATION ${QUORVEL_WIN_DIR})
foreach(licence LGPL-3 GPL-3)
  if(EXISTS /usr/share/common-licenses/${licence})
    install(FILES /usr/share/common-licenses/${licence} DESTINATION ${QUORVEL_WIN_DIR}/licences
      RENAME ${licence}.txt)
  endif()
endforeach()
