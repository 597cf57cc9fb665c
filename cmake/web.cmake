# The program in a browser page, built with emscripten:
#
#   emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
#       -DVELMORA_PAGE_DIR=build/web
#   cmake --build build/web-cmake
#
# (scripts/web does this). Only what the page needs is built: the program's
# layers up to the shell, the page host (src/platform/web) and the command
# line of src/app; no SDL, libpng or cairo, no headless host, print viewer,
# tests or native benchmarks. The page is index.html with index.js and
# index.wasm beside it, the chart picture file built in; any static web
# server serves the folder. bench/web's page comes beside it in bench/.
#
# The font table and kvx.pic are made by the generators of tools/, compiled
# for this machine with its own C++ compiler.

set(VELMORA_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "The folder the page is built into")

# The C++ library of Debian's emscripten lacks a few C++20 pieces the
# program uses; every source sees them through this header, every program
# links their browser part.
add_compile_options(-include ${PROJECT_SOURCE_DIR}/src/platform/web/library_gaps.h)
add_link_options("SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/web/library_gaps.js")

# The release page optimises across the folder libraries, as the native
# release build does (CMake's own switch for it knows no emscripten).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    add_compile_options(-flto)
    add_link_options(-flto)
endif()
# A double to an integer in one instruction (every browser of the last
# years has it): the screen's coordinates are converted thousands of times
# per evaluation.
add_compile_options(-mnontrapping-fptoint)
add_link_options(-mnontrapping-fptoint)

# --- generators, for this machine ------------------------------------------------
find_program(VELMORA_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED
             DOC "The C++ compiler of this machine, for the generators")
set(VELMORA_CONSOLE_FONT /usr/share/consolefonts/Uni2-VGA14.psf.gz
    CACHE FILEPATH "8x14 console font with a Unicode table")
set(velmora_tools_dir ${CMAKE_BINARY_DIR}/tools)
file(MAKE_DIRECTORY ${velmora_tools_dir} ${VELMORA_GENERATED_DIR})
add_custom_command(
    OUTPUT ${velmora_tools_dir}/fontgen
    COMMAND ${VELMORA_HOST_CXX} -std=c++20 -O2 -o ${velmora_tools_dir}/fontgen
            ${PROJECT_SOURCE_DIR}/tools/fontgen.cpp -lz
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/fontgen.cpp
    COMMENT "Building the font table generator for this machine")
add_custom_command(
    OUTPUT ${velmora_tools_dir}/picgen
    COMMAND ${VELMORA_HOST_CXX} -std=c++20 -O2 -o ${velmora_tools_dir}/picgen
            ${PROJECT_SOURCE_DIR}/tools/picgen.cpp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/picgen.cpp
    COMMENT "Building the chart picture generator for this machine")
add_custom_command(
    OUTPUT ${VELMORA_GENERATED_DIR}/font_data.cpp
    COMMAND ${velmora_tools_dir}/fontgen ${VELMORA_CONSOLE_FONT} ${VELMORA_GENERATED_DIR}/font_data.cpp
    DEPENDS ${velmora_tools_dir}/fontgen ${VELMORA_CONSOLE_FONT}
    COMMENT "Generating the code page 437 font table")
add_custom_target(velmora_font_data DEPENDS ${VELMORA_GENERATED_DIR}/font_data.cpp)
set(VELMORA_FONT_SOURCE ${VELMORA_GENERATED_DIR}/font_data.cpp)
add_custom_command(
    OUTPUT ${VELMORA_GENERATED_DIR}/kvx.pic
    COMMAND ${velmora_tools_dir}/picgen ${VELMORA_GENERATED_DIR}/kvx.pic
    DEPENDS ${velmora_tools_dir}/picgen
    COMMENT "Generating the chart picture file kvx.pic")
add_custom_target(velmora_picture_file DEPENDS ${VELMORA_GENERATED_DIR}/kvx.pic)

# --- nlohmann-json, header only ----------------------------------------------------
# Debian's headers, seen through a folder of their own: /usr/include itself
# would put the machine's C library in front of emscripten's.
find_path(VELMORA_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED DOC "The folder holding nlohmann/json.hpp (nlohmann-json3-dev)")
set(velmora_json_dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${velmora_json_dir})
file(CREATE_LINK ${VELMORA_JSON_INCLUDE}/nlohmann ${velmora_json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${velmora_json_dir})

# --- the program's layers and the page host ------------------------------------------
add_subdirectory(src/program)
add_subdirectory(src/platform)
add_subdirectory(src/platform/web)
add_subdirectory(src/ui)
add_subdirectory(src/network)
add_subdirectory(src/output)
add_subdirectory(src/chart)
add_subdirectory(src/analysis)
add_subdirectory(src/matching)
add_subdirectory(src/calculator)
add_subdirectory(src/shell)

# --- the page -------------------------------------------------------------------------
set(velmora_page_sources_dir ${PROJECT_SOURCE_DIR}/src/platform/web)
set(velmora_page_files ${velmora_page_sources_dir}/shell.html ${velmora_page_sources_dir}/page.js
                       ${velmora_page_sources_dir}/page_library.js
                       ${velmora_page_sources_dir}/library_gaps.js)
file(GLOB velmora_app_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
add_executable(velmora_page ${velmora_app_sources})
target_link_libraries(velmora_page PRIVATE velmora_shell velmora_web velmora_analysis velmora_chart
                                           velmora_output velmora_platform velmora_program)
target_compile_definitions(velmora_page PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
add_dependencies(velmora_page velmora_picture_file)
# Asyncify lets the program's polls and waits suspend it and give the
# browser its turn; the page's two suspending calls are its imports.
target_link_options(velmora_page PRIVATE
    -sASYNCIFY
    -sASYNCIFY_IMPORTS=velmora_page_yield,velmora_page_idle
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH
    -sENVIRONMENT=web
    # The page's HTML is small, and this emscripten's call of its HTML
    # minifier fails.
    -sMINIFY_HTML=0
    -lidbfs.js
    # (SHELL: keeps each option with its value: CMake drops repeated words)
    "SHELL:--shell-file ${velmora_page_sources_dir}/shell.html"
    "SHELL:--pre-js ${velmora_page_sources_dir}/page.js"
    "SHELL:--js-library ${velmora_page_sources_dir}/page_library.js"
    "SHELL:--embed-file ${VELMORA_GENERATED_DIR}/kvx.pic@/velmora/kvx.pic")
set_target_properties(velmora_page PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${VELMORA_PAGE_DIR}
    LINK_DEPENDS "${velmora_page_files};${VELMORA_GENERATED_DIR}/kvx.pic")

if(EXISTS ${PROJECT_SOURCE_DIR}/bench/web/CMakeLists.txt)
    add_subdirectory(bench/web)
endif()
