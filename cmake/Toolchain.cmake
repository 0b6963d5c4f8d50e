# Compiler and linker options shared by every target.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Vorlane needs clang: g++ 12 miscompiles its coroutines. Configure with a preset.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    # CMake also names the header by its full path, which would keep two checkouts from sharing the cache.
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
add_compile_options(
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers -pthread
    -Wno-deprecated-declarations # libstdc++ 12 sets it off in its own stable_sort
    -Wno-range-loop-construct # it takes glm's small vectors for costly to copy
    -ffp-contract=off # the same seed gives the same game on every processor
    "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=lld-19 LINKER:--as-needed)

if(VORLANE_CHECK)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options(-Werror -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
