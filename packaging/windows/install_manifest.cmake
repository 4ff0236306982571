# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the files are staged: for the
# installer, writes install-manifest.txt, the list of every file it installs
# (paths relative to the install folder, one a line, the manifest itself
# included). The next version's installer reads it and removes those files
# before copying its own, so that nothing of an older version is left.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
  return()
endif()
set(manifest "${CPACK_TEMPORARY_DIRECTORY}/install-manifest.txt")
file(GLOB_RECURSE files RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND files install-manifest.txt)
list(REMOVE_DUPLICATES files)
list(SORT files)
set(text "")
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND text "${file}\r\n")
endforeach()
file(WRITE "${manifest}" "${text}")
