# Build types beyond CMake's own, and the linker.

# ludo_build_type(NAME COMPILE_FLAGS LINK_FLAGS): a build type for C and C++ (NAME in
# upper case, as CMake names its flag variables).
function(ludo_build_type NAME COMPILE_FLAGS LINK_FLAGS)
  foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS_${NAME} "${COMPILE_FLAGS}" PARENT_SCOPE)
  endforeach()
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_${NAME} "${LINK_FLAGS}" PARENT_SCOPE)
  endforeach()
endfunction()

# "Sanitize" is the configuration the tests run in: AddressSanitizer and
# UndefinedBehaviorSanitizer (with float-cast-overflow where the compiler has it) on every
# target, without optimisation and with line tables only, so that it compiles about as fast
# as a plain build and still prints reports with file and line. Boost's headers are left
# uninstrumented where the compiler allows it: the WebSocket templates cost more to
# instrument than the rest of the program together, and they are not our code.
set(ludo_sanitizers "address,undefined")
set(ludo_sanitize_flags "-O0 -g1 -fno-omit-frame-pointer -fno-sanitize-recover=all")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  string(APPEND ludo_sanitizers ",float-cast-overflow")
  string(APPEND ludo_sanitize_flags
    " -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer_ignorelist.txt")
endif()
ludo_build_type(SANITIZE "-fsanitize=${ludo_sanitizers} ${ludo_sanitize_flags}" "-fsanitize=${ludo_sanitizers}")

# "Threads": ThreadSanitizer, for the tests of the code that crosses threads (the network
# workers posting to the main loop). Nothing is left uninstrumented here: the race
# detector must see every access to judge one.
ludo_build_type(THREADS "-fsanitize=thread -O1 -g1 -fno-omit-frame-pointer" "-fsanitize=thread")

# lld links the large test programs several times faster than the default linker.
find_program(LUDO_LLD ld.lld)
if(LUDO_LLD)
  add_link_options(-fuse-ld=lld)
endif()
