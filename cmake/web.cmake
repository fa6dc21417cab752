# The browser build (emscripten): the libraries the desktop build finds with pkg-config come
# from build/web-deps instead (tools/web/deps.sh compiles them from Debian's source packages);
# OpenGL ES 3 (WebGL 2) and OpenAL are emscripten's own. The targets keep the desktop names, so
# the rest of the build is the same.
set(BRIO_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "libraries built for the browser")
if(NOT EXISTS ${BRIO_WEB_DEPS}/lib/libSDL2.a OR NOT EXISTS ${BRIO_WEB_DEPS}/lib/libz.a)
  message(FATAL_ERROR "no browser libraries in ${BRIO_WEB_DEPS}: run tools/web/deps.sh (./brio web does)")
endif()

function(brio_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  if(ARG_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  endif()
  if(ARG_LINK)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LINK}")
  endif()
endfunction()

brio_web_target(Threads::Threads)
brio_web_target(SQLite::SQLite3 INCLUDE ${BRIO_WEB_DEPS}/include LINK ${BRIO_WEB_DEPS}/lib/libsqlite3.a)
brio_web_target(ZLIB::ZLIB INCLUDE ${BRIO_WEB_DEPS}/include LINK ${BRIO_WEB_DEPS}/lib/libz.a)
brio_web_target(nlohmann_json::nlohmann_json INCLUDE ${BRIO_WEB_DEPS}/include)
brio_web_target(PkgConfig::OPENAL LINK -lopenal)
# SDL2's own headers go first: emscripten's include path also holds SDL 1's.
brio_web_target(PkgConfig::SDL2 INCLUDE ${BRIO_WEB_DEPS}/include/SDL2 LINK ${BRIO_WEB_DEPS}/lib/libSDL2.a)
brio_web_target(PkgConfig::EPOXY)
brio_web_target(PkgConfig::STB INCLUDE ${BRIO_WEB_DEPS}/include/stb)
brio_web_target(PkgConfig::BULLET INCLUDE ${BRIO_WEB_DEPS}/include/bullet LINK ${BRIO_WEB_DEPS}/lib/libBullet.a)

# Debian's stb is a shared library on the desktop; here its implementations are compiled in.
file(WRITE ${CMAKE_BINARY_DIR}/stb_implementations.cpp
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
set(BRIO_WEB_EXTRA_SOURCES ${CMAKE_BINARY_DIR}/stb_implementations.cpp)

# clang 14 has coroutines only as <experimental/coroutine> (platform/coroutine.h picks it).
add_compile_options(-Wno-deprecated-experimental-coroutine)
set(BRIO_CONTENT_PATH /content)

# The page: the content and the font preloaded into the browser's file system.
function(brio_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=1 -sALLOW_MEMORY_GROWTH=1
    -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall -sMINIFY_HTML=0
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/tools/web/page.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
  foreach(file page.html sw.js manifest.json icon-192.png icon-512.png package.py)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/${file})
  endforeach()
  # Served compressed, with the offline worker, the manifest and the icons beside the page.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/package.py $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
