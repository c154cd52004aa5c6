# The browser build (configured with emcmake): the libraries that
# scripts/web/thirdparty built, the 1280 x 960 game as .js and .wasm for our
# own page (packaging/web/), and the test suite and the session frame
# benchmark for node.
set(FUZEPOP_WEB_PREFIX "" CACHE PATH "The libraries scripts/web/thirdparty built")
list(APPEND CMAKE_FIND_ROOT_PATH ${FUZEPOP_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${FUZEPOP_WEB_PREFIX})
# Only that prefix: Emscripten's own folders carry an old SDL 1.
set(ENV{PKG_CONFIG_LIBDIR} ${FUZEPOP_WEB_PREFIX}/lib/pkgconfig)
set(PKG_CONFIG_ARGN --static)
pkg_check_modules(FONTS REQUIRED IMPORTED_TARGET freetype2)
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# The software renderer's loops vectorised for wasm SIMD: the session frame
# costs half as much. Every browser from 2023 on runs it.
add_compile_options(-msimd128)

# A _web file stands in for the _posix or unsuffixed file of the same name.
function(fuzepop_web_sources list_var)
  set(files ${${list_var}})
  list(FILTER files EXCLUDE REGEX "_windows\\.cpp$")
  foreach(file IN LISTS files)
    if(file MATCHES "^(.*)_web\\.cpp$")
      list(REMOVE_ITEM files ${CMAKE_MATCH_1}_posix.cpp ${CMAKE_MATCH_1}.cpp)
    endif()
  endforeach()
  set(${list_var} ${files} PARENT_SCOPE)
endfunction()

# Settings for targets that CMakeLists.txt defines after this file is read.
function(fuzepop_web_targets)
  set(game_folder_js ${CMAKE_SOURCE_DIR}/kit/sdl/game_folder_web.js)
  # What SDL's own JavaScript calls (sound resumed at a gesture, callbacks),
  # in a file: the names' "$" does not survive the build tool's quoting.
  set(sdl_js_functions ${CMAKE_BINARY_DIR}/sdl_js_functions.txt)
  file(WRITE ${sdl_js_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]")
  # The screens run their own loops, and the frame tail's sleep yields to the
  # browser through ASYNCIFY. The page starts main at the player's first
  # gesture, and learns from its exit that Esc ended the game.
  target_link_options(fuzepop-1280 PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=1
    -sEXPORTED_RUNTIME_METHODS=callMain -lidbfs.js --pre-js ${game_folder_js}
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_js_functions})
  set_target_properties(fuzepop-1280 PROPERTIES LINK_DEPENDS ${game_folder_js})
  set_target_properties(fuzepop-800 PROPERTIES EXCLUDE_FROM_ALL ON)  # the page plays 1280 x 960

  # node reads the machine's files straight: the generated assets, the demos.
  set(node_environment_js ${CMAKE_SOURCE_DIR}/tests/support/node_environment_web.js)
  set(node_options -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 --pre-js ${node_environment_js})
  target_link_options(fuzepop_tests PRIVATE ${node_options})
  set_target_properties(fuzepop_tests PROPERTIES LINK_DEPENDS ${node_environment_js})

  find_package(benchmark REQUIRED)
  add_executable(fuzepop_web_bench bench/session_frame_bench.cpp)
  target_include_directories(fuzepop_web_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(fuzepop_web_bench PRIVATE FUZEPOP_ASSET_DIR="${FUZEPOP_ASSET_DIR}")
  target_link_libraries(fuzepop_web_bench PRIVATE fuzepop_game kit_headless benchmark::benchmark
                                                  benchmark::benchmark_main)
  target_link_options(fuzepop_web_bench PRIVATE ${node_options})
  set_target_properties(fuzepop_web_bench PROPERTIES LINK_DEPENDS ${node_environment_js})
endfunction()
cmake_language(DEFER CALL fuzepop_web_targets)
