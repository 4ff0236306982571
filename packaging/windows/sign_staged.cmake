# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the files are staged and
# stripped, before the installer or the zip is made: signs both programs
# when tools/windows-package.sh was given a certificate (it names the signing
# tool in ORBALUNE_SIGN_TOOL). A failure stops the package.
if(NOT DEFINED ENV{ORBALUNE_SIGN_TOOL} OR "$ENV{ORBALUNE_SIGN_TOOL}" STREQUAL "")
  return()
endif()
file(GLOB_RECURSE programs
  "${CPACK_TEMPORARY_DIRECTORY}/orbalune.exe" "${CPACK_TEMPORARY_DIRECTORY}/orbalune-overlay.exe")
list(LENGTH programs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "Signing: expected orbalune.exe and orbalune-overlay.exe in "
    "${CPACK_TEMPORARY_DIRECTORY}, found: ${programs}")
endif()
execute_process(COMMAND "$ENV{ORBALUNE_SIGN_TOOL}" ${programs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Signing the programs failed (${result}): the package is not made")
endif()
