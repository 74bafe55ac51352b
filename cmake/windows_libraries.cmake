# The Windows build's libraries: the static ones scripts/windows-deps built into
# BRUMBIX_DEPS_PREFIX, under the names pkg-config gives them on Linux, so every folder
# links the same names on both systems. Static archives need their order: each comes
# before the ones it uses, SDL2 (with the Windows libraries it needs) last.
if(NOT BRUMBIX_DEPS_PREFIX OR NOT EXISTS ${BRUMBIX_DEPS_PREFIX}/versions.txt)
  message(FATAL_ERROR "BRUMBIX_DEPS_PREFIX must name a complete dependency folder "
    "(scripts/windows-deps --prefix prints it; make windows passes it)")
endif()
# A new dependency folder (other versions) is looked up anew, not taken from the cache.
if(NOT BRUMBIX_DEPS_PREFIX STREQUAL BRUMBIX_DEPS_PREFIX_FOUND)
  foreach(found SDL2_DIR GTest_DIR nlohmann_json_DIR)
    unset(${found} CACHE)
  endforeach()
  set(BRUMBIX_DEPS_PREFIX_FOUND ${BRUMBIX_DEPS_PREFIX} CACHE INTERNAL "")
endif()
find_package(SDL2 CONFIG REQUIRED)
set(ZLIB_USE_STATIC_LIBS ON)  # libz.a of libz-mingw-w64-dev, not its DLL's import library
find_package(ZLIB REQUIRED)
foreach(lib SDL2_mixer SDL2_ttf modplug freetype harfbuzz)
  set(BRUMBIX_${lib}_LIBRARY ${BRUMBIX_DEPS_PREFIX}/lib/lib${lib}.a)
  if(NOT EXISTS ${BRUMBIX_${lib}_LIBRARY})
    message(FATAL_ERROR "${BRUMBIX_${lib}_LIBRARY} is missing: run scripts/windows-deps")
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)

add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE ${BRUMBIX_SDL2_mixer_LIBRARY}
  ${BRUMBIX_modplug_LIBRARY} SDL2::SDL2-static)

add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE ${BRUMBIX_SDL2_ttf_LIBRARY}
  ${BRUMBIX_harfbuzz_LIBRARY} ${BRUMBIX_freetype_LIBRARY} ZLIB::ZLIB SDL2::SDL2-static)
