# The Windows folder layout and its packages, included from
# packaging/CMakeLists.txt.
#
# The DLLs: whatever orbalune.exe and orbalune-overlay.exe import from Qt,
# SDL, libepoxy, FreeType and the mingw runtime (read from the programs
# themselves at install time), and the Qt plugins Qt loads by name.

set(ORBALUNE_DLL_DIRS)
if(ORBALUNE_WINDOWS_SDK)
  list(APPEND ORBALUNE_DLL_DIRS ${ORBALUNE_WINDOWS_SDK}/bin)
endif()
get_target_property(qt_core_dll Qt6::Core LOCATION)
if(qt_core_dll)
  get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
  list(APPEND ORBALUNE_DLL_DIRS ${qt_bin})
endif()
if(MINGW)
  # The posix-thread runtime of the compiler that built the programs.
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(found_dir ${found} DIRECTORY)
    if(IS_ABSOLUTE ${found_dir})
      list(APPEND ORBALUNE_DLL_DIRS ${found_dir})
    endif()
  endforeach()
  list(APPEND ORBALUNE_DLL_DIRS /usr/x86_64-w64-mingw32/lib)
endif()
list(REMOVE_DUPLICATES ORBALUNE_DLL_DIRS)

install(TARGETS orbalune orbalune-overlay RUNTIME DESTINATION .)
# The licences, in a folder of their own beside the programs.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME LICENSE.txt)
install(FILES ${ORBALUNE_NOTICE_FILES} DESTINATION licenses)

# Plugins Qt loads by name from the folders beside the program: the window
# system, the pictures a user may choose (JPEG, GIF, ICO; PNG is built in)
# and the native look of Qt's own message boxes.
set(ORBALUNE_QT_PLUGIN_FILES)
foreach(plugin_and_folder
    "Qt6::QWindowsIntegrationPlugin|platforms"
    "Qt6::QJpegPlugin|imageformats"
    "Qt6::QGifPlugin|imageformats"
    "Qt6::QICOPlugin|imageformats"
    "Qt6::QWindowsVistaStylePlugin|styles")
  string(REPLACE "|" ";" pair ${plugin_and_folder})
  list(GET pair 0 plugin)
  list(GET pair 1 folder)
  if(TARGET ${plugin})
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${folder})
    list(APPEND ORBALUNE_QT_PLUGIN_FILES $<TARGET_FILE:${plugin}>)
  elseif(plugin STREQUAL "Qt6::QWindowsIntegrationPlugin")
    message(FATAL_ERROR "Qt's windows platform plugin was not found: the program could not start")
  endif()
endforeach()

# The DLLs the programs and plugins import, read from the files at install
# time (packaging/windows/install_dlls.cmake with MinGW's objdump; CMake's
# own reader elsewhere). Only libraries of Qt, SDL, libepoxy, FreeType and
# the compiler's runtime are copied; the rest are the system's own.
if(CMAKE_OBJDUMP)
  # Lists travel into the install script joined by "|".
  string(REPLACE ";" "|" dll_dirs "${ORBALUNE_DLL_DIRS}")
  string(REPLACE ";" "|" plugin_files "${ORBALUNE_QT_PLUGIN_FILES}")
  install(CODE "
    set(ORBALUNE_OBJDUMP \"${CMAKE_OBJDUMP}\")
    set(ORBALUNE_STRIP \"${CMAKE_STRIP}\")
    set(ORBALUNE_DLL_DIRS \"${dll_dirs}\")
    set(ORBALUNE_BINARIES \"$<TARGET_FILE:orbalune>|$<TARGET_FILE:orbalune-overlay>|${plugin_files}\")
    set(ORBALUNE_DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/install_dlls.cmake\")
  ")
else()
  install(TARGETS orbalune orbalune-overlay
    RUNTIME_DEPENDENCIES
      DIRECTORIES ${ORBALUNE_DLL_DIRS}
      PRE_INCLUDE_REGEXES "^[Qq][Tt]6" "^SDL2" "^lib" "^zlib"
      PRE_EXCLUDE_REGEXES ".*"
    RUNTIME DESTINATION .)
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME "Orbalune-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Orbalune)
set(CPACK_STRIP_FILES ON)
# The installer script is packaging/windows/NSIS.template.in (a per-user
# install into %LOCALAPPDATA%\Programs\Orbalune).
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_PACKAGE_NAME Orbalune)
set(CPACK_NSIS_DISPLAY_NAME Orbalune)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_LIST_DIR}/orbalune.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_LIST_DIR}/orbalune.ico)
# Signing, when tools/windows-package.sh is given a certificate: the programs
# once staged, the uninstaller as makensis writes it (the installer includes
# the commands the script leaves in this file), the installer afterwards.
# Then the installer's list of its files (install_manifest.cmake), which the
# next version's installer removes before copying its own.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sign_staged.cmake
  ${CMAKE_CURRENT_LIST_DIR}/install_manifest.cmake)
set(CPACK_ORBALUNE_NSIS_SIGNING ${CMAKE_BINARY_DIR}/nsis-signing.nsh)
include(CPack)
