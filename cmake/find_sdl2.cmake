# Defines orbalune_sdl2: SDL2 (at least 2.0.18), SDL2_image and SDL2_ttf.
find_package(SDL2 2.0.18 CONFIG QUIET)
if(NOT TARGET SDL2::SDL2)
  find_path(SDL2_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL2 REQUIRED)
  find_library(SDL2_LIBRARY NAMES SDL2 REQUIRED)
  file(STRINGS ${SDL2_INCLUDE_DIR}/SDL_version.h sdl_version_lines
       REGEX "^#define SDL_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL) ")
  string(REGEX REPLACE ".*MAJOR_VERSION +([0-9]+).*MINOR_VERSION +([0-9]+).*PATCHLEVEL +([0-9]+).*"
         "\\1.\\2.\\3" sdl_version "${sdl_version_lines}")
  if(sdl_version VERSION_LESS 2.0.18)
    message(FATAL_ERROR "SDL2 ${sdl_version} found in ${SDL2_INCLUDE_DIR}; 2.0.18 or newer is needed")
  endif()
  add_library(SDL2::SDL2 UNKNOWN IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${SDL2_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${SDL2_INCLUDE_DIR})
endif()

foreach(part SDL2_image SDL2_ttf)
  find_package(${part} CONFIG QUIET)
  if(NOT TARGET ${part}::${part})
    string(REPLACE "SDL2_" "SDL_" header ${part})
    find_path(${part}_INCLUDE_DIR ${header}.h PATH_SUFFIXES SDL2 REQUIRED)
    find_library(${part}_LIBRARY NAMES ${part} REQUIRED)
    add_library(${part}::${part} UNKNOWN IMPORTED)
    set_target_properties(${part}::${part} PROPERTIES IMPORTED_LOCATION ${${part}_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${${part}_INCLUDE_DIR}
      INTERFACE_LINK_LIBRARIES SDL2::SDL2)
  endif()
endforeach()

add_library(orbalune_sdl2 INTERFACE)
target_link_libraries(orbalune_sdl2 INTERFACE SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
target_compile_definitions(orbalune_sdl2 INTERFACE SDL_MAIN_HANDLED)
