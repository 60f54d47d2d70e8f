# What the engine links, for the web build: zlib and libpng as scripts/web-deps builds them from
# Debian's source packages, pugixml compiled from its source, and WebGL 1 (Emscripten's GLES2)
# under the names the native build's packages give them.
set(ZW_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Where scripts/web-deps put zlib, libpng and pugixml")
if(NOT EXISTS "${ZW_WEB_DEPS}/.built")
  message(FATAL_ERROR "No web dependencies in ${ZW_WEB_DEPS}: run scripts/web-deps ${ZW_WEB_DEPS}")
endif()
if(NOT ZW_ASSETS_DIR)
  message(FATAL_ERROR "The web build packs an existing asset pack: pass -DZW_ASSETS_DIR=<build>/assets")
endif()

add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${ZW_WEB_DEPS}/lib/libz.a"
                                            INTERFACE_INCLUDE_DIRECTORIES "${ZW_WEB_DEPS}/include")
add_library(PNG::PNG STATIC IMPORTED)
set_target_properties(PNG::PNG PROPERTIES IMPORTED_LOCATION "${ZW_WEB_DEPS}/lib/libpng.a"
                                          INTERFACE_INCLUDE_DIRECTORIES "${ZW_WEB_DEPS}/include"
                                          INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

add_library(zw_pugixml STATIC "${ZW_WEB_DEPS}/include/pugixml.cpp")
target_include_directories(zw_pugixml SYSTEM PUBLIC "${ZW_WEB_DEPS}/include")
add_library(PkgConfig::PUGIXML ALIAS zw_pugixml)

# Emscripten's GL library is linked by default; its headers are in the sysroot.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
