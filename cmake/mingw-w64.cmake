# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model,
# needed for std::thread). Tests run under Wine through the emulator setting.
#
# ORBALUNE_WINDOWS_SDK (a cache variable or the environment variable of the
# same name) names the folder of the Windows builds of Qt, SDL2 and libepoxy
# (tools/windows-sdk.sh unpacks it); it is searched before the compiler's own
# folder. Without it only the core, the Win32 backend and their tests build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT ORBALUNE_WINDOWS_SDK AND DEFINED ENV{ORBALUNE_WINDOWS_SDK})
  set(ORBALUNE_WINDOWS_SDK "$ENV{ORBALUNE_WINDOWS_SDK}")
endif()
# try_compile projects re-read this file: hand them the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBALUNE_WINDOWS_SDK)
if(ORBALUNE_WINDOWS_SDK)
  set(CMAKE_FIND_ROOT_PATH "${ORBALUNE_WINDOWS_SDK}" /usr/x86_64-w64-mingw32)
  list(APPEND CMAKE_PREFIX_PATH "${ORBALUNE_WINDOWS_SDK}")
  # Qt's build tools (moc, rcc, uic) run on this machine: Debian's, same version.
  set(QT_HOST_PATH /usr CACHE PATH "")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
  set(ENV{PKG_CONFIG_LIBDIR} "${ORBALUNE_WINDOWS_SDK}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
else()
  set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C and C++ runtime is linked statically into a program by
# orbalune_static_runtime() (CMakeLists.txt): Wine would not find the mingw
# runtime DLLs beside a test otherwise. orbalune.exe shares the runtime DLLs
# with Qt instead.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/env;WINEDEBUG=-all;WINEDLLOVERRIDES=winedbg.exe=d;wine")
