# Cross build for 64-bit Windows with Debian's MinGW-w64 GCC (posix threads, for std::thread
# and std::mutex), the only Windows compiler whose long double is the 80-bit x87 format.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAVIZ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAVIZ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAVIZ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RAVIZ_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RAVIZ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime DLLs (libstdc++, libgcc, winpthread), which every program imports.
set(RAVIZ_MINGW_RUNTIME_DIRS
    /usr/lib/gcc/${RAVIZ_MINGW_TRIPLE}/12-posix /usr/${RAVIZ_MINGW_TRIPLE}/lib)

# Tests run the .exe files through wine (ctest and gtest_discover_tests go through this); the
# tests get the runtime folders in WINEPATH.
find_program(RAVIZ_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(RAVIZ_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${RAVIZ_WINE})
endif()
