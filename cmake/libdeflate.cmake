# libdeflate, the compressor of the command-line tool's PNG writer, as the target
# vell_libdeflate. The native build links Debian's (libdeflate-dev, found with pkg-config).
# Debian has no MinGW build of it, so the Windows build compiles the library from Debian's
# source tarball, checked against its pinned SHA-256 before anything of it is used, into a
# static library.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
  add_library(vell_libdeflate INTERFACE)
  target_link_libraries(vell_libdeflate INTERFACE PkgConfig::LIBDEFLATE)
  return()
endif()

include(FetchContent)
# The upstream release 1.14 as Debian ships it (the hash is the one its signed .dsc gives).
FetchContent_Declare(libdeflate
  URL http://deb.debian.org/debian/pool/main/libd/libdeflate/libdeflate_1.14.orig.tar.gz
  URL_HASH SHA256=89e7df898c37c3427b0f39aadcf733731321a278771d20fc553f92da8d4808ac
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
# The release has no CMake build of its own: only its sources are wanted.
FetchContent_GetProperties(libdeflate)
if(NOT libdeflate_POPULATED)
  FetchContent_Populate(libdeflate)
endif()

# What its Makefile builds into libdeflate.a for x86, with its flags.
file(GLOB VELL_LIBDEFLATE_SOURCES ${libdeflate_SOURCE_DIR}/lib/*.c ${libdeflate_SOURCE_DIR}/lib/x86/*.c)
add_library(vell_libdeflate STATIC ${VELL_LIBDEFLATE_SOURCES})
set_target_properties(vell_libdeflate PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_definitions(vell_libdeflate PRIVATE _ANSI_SOURCE)
# Its own warnings in place of this project's, which its code is not written for.
set_property(TARGET vell_libdeflate PROPERTY COMPILE_OPTIONS -Wall -Wundef
  $<$<NOT:$<CONFIG:Debug>>:-O2 -fomit-frame-pointer>)
target_include_directories(vell_libdeflate SYSTEM PUBLIC ${libdeflate_SOURCE_DIR})
