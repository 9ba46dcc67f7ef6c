# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

# GTK and FFmpeg are left out: only the modules of platform/gtk and
# platform/movie link them (see CMakeLists.txt).
add_library(tav_deps_platform INTERFACE)
target_link_libraries(tav_deps_platform INTERFACE
  PkgConfig::SDL2 PkgConfig::FREETYPE PkgConfig::FONTCONFIG
  PkgConfig::VORBIS PkgConfig::PNG nlohmann_json::nlohmann_json
  Threads::Threads ${CMAKE_DL_LIBS})
