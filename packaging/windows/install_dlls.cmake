# Run at install time (install(CODE) in windows_package.cmake): copies the
# DLLs that the given programs and plugins import, and the DLLs those import,
# from ORBALUNE_DLL_DIRS into the install folder. Only libraries of Qt, SDL,
# the lib* family (libepoxy, FreeType, the mingw runtime) and zlib are
# copied; every other import is the system's own. Names are matched without
# regard to case, as Windows does. A library that cannot be found stops the
# install: the program would not start without it.
#
# In: ORBALUNE_OBJDUMP, ORBALUNE_STRIP (may be empty), ORBALUNE_DLL_DIRS and ORBALUNE_BINARIES (lists joined
# by "|"), ORBALUNE_DESTINATION.

string(REPLACE "|" ";" ORBALUNE_DLL_DIRS "${ORBALUNE_DLL_DIRS}")
string(REPLACE "|" ";" ORBALUNE_BINARIES "${ORBALUNE_BINARIES}")

cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)

foreach(dir IN LISTS ORBALUNE_DLL_DIRS)
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name ${dll} NAME)
    string(TOLOWER ${name} key)
    if(NOT DEFINED dll_${key})
      set(dll_${key} ${dll})
    endif()
  endforeach()
endforeach()

set(pending ${ORBALUNE_BINARIES})
set(copied)
while(pending)
  list(POP_FRONT pending binary)
  execute_process(COMMAND ${ORBALUNE_OBJDUMP} -p ${binary} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Cannot read the imports of ${binary}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "DLL Name: *" "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" key)
    if(NOT key MATCHES "^(qt6|sdl2|lib|zlib)")
      continue()
    endif()
    if(key IN_LIST copied)
      continue()
    endif()
    if(NOT DEFINED dll_${key})
      message(FATAL_ERROR "${binary} needs ${name}, which is in none of: ${ORBALUNE_DLL_DIRS}")
    endif()
    list(APPEND copied ${key})
    list(APPEND pending ${dll_${key}})
    file(INSTALL ${dll_${key}} DESTINATION "${ORBALUNE_DESTINATION}")
    if(ORBALUNE_STRIP)
      # The compiler's runtime DLLs come with their debugging symbols.
      get_filename_component(name ${dll_${key}} NAME)
      execute_process(COMMAND ${ORBALUNE_STRIP} --strip-unneeded "${ORBALUNE_DESTINATION}/${name}")
    endif()
  endforeach()
endwhile()
cmake_policy(POP)
