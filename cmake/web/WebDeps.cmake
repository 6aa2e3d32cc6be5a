# The web build's libraries: SDL2 and Bullet built with Emscripten by scripts/deps --web, and the
# header-only glm and nlohmann/json, all from the cache prefix (HORDE_WEB_DEPS, by default
# build/web-deps/prefix). Host folders such as /usr/include stay out of the include path: their
# C library headers would shadow Emscripten's.
set(HORDE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Emscripten builds of SDL2 and Bullet")
if(NOT EXISTS "${HORDE_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${HORDE_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "The web build needs SDL2 and Bullet built with Emscripten in ${HORDE_WEB_DEPS}: "
                      "run ./scripts/deps --web")
endif()

add_library(horde_web_glm INTERFACE)
target_include_directories(horde_web_glm SYSTEM INTERFACE "${HORDE_WEB_DEPS}/include")
add_library(glm::glm ALIAS horde_web_glm)
add_library(horde_web_json INTERFACE)
target_include_directories(horde_web_json SYSTEM INTERFACE "${HORDE_WEB_DEPS}/include")
add_library(nlohmann_json::nlohmann_json ALIAS horde_web_json)

set(BULLET_INCLUDE_DIRS "${HORDE_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${HORDE_WEB_DEPS}/lib/libBulletDynamics.a" "${HORDE_WEB_DEPS}/lib/libBulletCollision.a"
                     "${HORDE_WEB_DEPS}/lib/libLinearMath.a")

add_library(horde_web_sdl2 INTERFACE)
target_include_directories(horde_web_sdl2 SYSTEM INTERFACE "${HORDE_WEB_DEPS}/include/SDL2")
target_link_libraries(horde_web_sdl2 INTERFACE "${HORDE_WEB_DEPS}/lib/libSDL2.a")
add_library(SDL2::SDL2 ALIAS horde_web_sdl2)

# This Emscripten's C++ library has only <experimental/coroutine>; a small header brings its names
# into std for this toolchain alone.
add_library(horde_web_compat INTERFACE)
target_include_directories(horde_web_compat SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/cmake/web/compat")
# Coroutines' symmetric transfer needs WebAssembly tail calls (in every current browser).
target_compile_options(horde_web_compat INTERFACE -Wno-deprecated-experimental-coroutine -mtail-call)
target_link_options(horde_web_compat INTERFACE -mtail-call)

# stb's single-file readers and writers (font, images, screenshots) as headers; the front-end
# compiles their implementations itself.
add_library(horde_web_stb INTERFACE)
target_include_directories(horde_web_stb SYSTEM INTERFACE "${HORDE_WEB_DEPS}/include/stb" "${HORDE_WEB_DEPS}/include")
