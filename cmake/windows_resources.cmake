# orbalune_windows_resources(<target> DESCRIPTION <text> MANIFEST <file> [ICON <file>])
#
# Makes <target> a GUI program (no console window: started from Explorer,
# the Run key or the overlay manager it opens none) and gives it its manifest,
# version block and, if named, its icon.
function(orbalune_windows_resources target)
  cmake_parse_arguments(ARG "" "DESCRIPTION;MANIFEST;ICON" "" ${ARGN})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  set(ORBALUNE_RC_NAME ${target})
  set(ORBALUNE_RC_FILE_NAME ${target}.exe)
  set(ORBALUNE_RC_DESCRIPTION "${ARG_DESCRIPTION}")
  set(ORBALUNE_RC_MANIFEST_LINE "")
  set(ORBALUNE_RC_ICON_LINE "")
  if(MSVC)
    target_sources(${target} PRIVATE ${ARG_MANIFEST})
  else()
    # Resource 1 of type RT_MANIFEST (24).
    set(ORBALUNE_RC_MANIFEST_LINE "1 24 \"${ARG_MANIFEST}\"")
  endif()
  if(ARG_ICON)
    set(ORBALUNE_RC_ICON_LINE "1 ICON \"${ARG_ICON}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ARG_MANIFEST};${ARG_ICON}")
endfunction()
