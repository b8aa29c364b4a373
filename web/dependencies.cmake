# The browser build's libraries: SDL2, SDL2_ttf, SDL2_mixer, SDL2_image, Box2D and libpng as
# scripts/web builds them with emscripten from Debian's source packages into one prefix
# (LETTERLOFT_WEB_PREFIX), found there under the same names as the desktop's; RapidJSON's
# headers are Debian's own (rapidjson-dev), which hold no compiled code.
set(LETTERLOFT_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web)")
# The build with threads, for a page with shared memory (cross-origin isolated): every
# object, the libraries' too, compiled with -pthread.
option(LETTERLOFT_WEB_THREADS "Build the browser version with threads (needs -pthread libraries)" OFF)
if(LETTERLOFT_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
if(NOT IS_DIRECTORY "${LETTERLOFT_WEB_PREFIX}/lib")
  message(FATAL_ERROR "LETTERLOFT_WEB_PREFIX (${LETTERLOFT_WEB_PREFIX}) holds no libraries: build with scripts/web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${LETTERLOFT_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${LETTERLOFT_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${LETTERLOFT_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The SDL add-ons install CMake packages only (no .pc files) for this platform; they go
# by the names that the desktop's pkg-config gives them.
find_package(SDL2 CONFIG REQUIRED PATHS "${LETTERLOFT_WEB_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH)
find_package(Freetype REQUIRED)
foreach(_lib SDL2_ttf SDL2_mixer SDL2_image)
  find_package(${_lib} CONFIG REQUIRED)
  string(TOUPPER "${_lib}" _name)
  add_library(PkgConfig::${_name} INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::${_name} INTERFACE ${_lib}::${_lib}-static PkgConfig::SDL2)
endforeach()
find_package(box2d REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)

find_path(LETTERLOFT_RAPIDJSON_INCLUDE rapidjson/document.h PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT LETTERLOFT_RAPIDJSON_INCLUDE)
  message(FATAL_ERROR "RapidJSON's headers are missing (Debian package rapidjson-dev)")
endif()
# Only RapidJSON's own folder, not the rest of /usr/include (the host's C library).
set(_rapidjson "${CMAKE_BINARY_DIR}/rapidjson-include")
file(MAKE_DIRECTORY "${_rapidjson}")
file(CREATE_LINK "${LETTERLOFT_RAPIDJSON_INCLUDE}/rapidjson" "${_rapidjson}/rapidjson" SYMBOLIC)
include_directories(SYSTEM "${_rapidjson}")

# Debian's emscripten ships libc++ 14, whose coroutine support is still in
# <experimental/coroutine> (web/compat/coroutine stands in for the standard header) and
# which lacks std::bit_cast, std::jthread and the floating-point <charconv>;
# web/compat/ adds them on top of its own headers (each checks the library's feature macro).
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# The coroutines then come from std::experimental, which clang 14 warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# clang lowers the routines' symmetric transfer (an await_suspend that returns the next
# coroutine) to tail calls, which wasm has as a feature of its own (Chrome 112, Firefox
# 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The game catches exceptions (a malformed settings file or remote.json, a failed
# write): without -fexceptions emscripten compiles every catch away and a throw stops the
# page. This is emscripten's JavaScript-based unwinding, which every browser that runs
# the program has; the libraries are C (Box2D throws nothing), so they stay as they are.
# (LETTERLOFT_WEB_EXCEPTIONS=OFF builds without, to measure what they cost.)
option(LETTERLOFT_WEB_EXCEPTIONS "Build the browser version with exception support" ON)
if(LETTERLOFT_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
# Debian's emscripten runs Debian's node at link time, whose modules (acorn) live here.
find_path(LETTERLOFT_NODE_MODULES acorn PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(LETTERLOFT_NODE_MODULES)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=${LETTERLOFT_NODE_MODULES}")
endif()
