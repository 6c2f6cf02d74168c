# Cross-compiling for Windows with MinGW-w64 (posix threads): -DZOZURO_MINGW_ARCH=x86_64 (default) or i686.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT ZOZURO_MINGW_ARCH)
    set(ZOZURO_MINGW_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${ZOZURO_MINGW_ARCH})
set(prefixo ${ZOZURO_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${prefixo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${prefixo}-g++-posix)
set(CMAKE_RC_COMPILER ${prefixo}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${prefixo})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The executables run alone: the compiler's own runtime is linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release carries no symbols: 18 MB instead of 32 MB for the program.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# ctest runs the Windows tests under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/sob-o-wine.sh)
