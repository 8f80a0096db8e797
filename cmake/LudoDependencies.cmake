# Every outside library comes from Debian's packages (see README.md for the list).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)

# SDL2_mixer's pkg-config file passes on ncurses' -D_XOPEN_SOURCE=600 and
# -D_DEFAULT_SOURCE. C++ on glibc defines _GNU_SOURCE, which overrides both, so they
# change nothing but the command line, which must match the shared precompiled headers.
get_target_property(ludo_mixer_options PkgConfig::SDL2_MIXER INTERFACE_COMPILE_OPTIONS)
list(REMOVE_ITEM ludo_mixer_options -D_XOPEN_SOURCE=600 -D_DEFAULT_SOURCE)
set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES INTERFACE_COMPILE_OPTIONS "${ludo_mixer_options}")
