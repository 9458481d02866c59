# SPDX-License-Identifier: MIT
# Run by CPack on the staged files before they are packed: drops the
# .comment section (compiler version strings) from every ELF file.
if(NOT CPACK_QUORVEL_OBJCOPY)
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_QUORVEL_OBJCOPY}" --remove-section=.comment "${path}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
