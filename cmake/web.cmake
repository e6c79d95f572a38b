# make web: the same game (console, rules, screens, session) and the web
# page's room of the platform, compiled by clang for wasm32 against
# wasi-libc and libc++; binaryen's asyncify then makes the one blocking
# import (web.wait) a return to the browser and back. The page is the
# program, its host script and index.html in TWENTYONE_WEB_DIR, nothing else.
find_program(WASM_OPT wasm-opt REQUIRED)
set(TWENTYONE_WEB_DIR ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the web page is built")

# The console ends the program by a throw: clang lowers it to the runtime's
# call (the web room's own, program_end.cpp) with nothing to unwind.
add_compile_options(-fexceptions)

file(GLOB_RECURSE web_game_sources CONFIGURE_DEPENDS
  src/console/*.cpp src/rules/*.cpp src/screens/*.cpp src/session/*.cpp)
# The casino game's strategy works on threads, which wasm32-wasi has not;
# nothing the page plays calls it.
list(FILTER web_game_sources EXCLUDE REGEX "/src/rules/casino_strategy\\.cpp$")
add_library(twentyone_game STATIC ${web_game_sources})
target_include_directories(twentyone_game PUBLIC src)

include(cmake/pc_font.cmake)
file(GLOB web_platform_sources CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(twentyone_web_platform STATIC ${web_platform_sources}
  src/platform/frame_diff.cpp src/platform/text_mode_picture.cpp src/platform/screen_text.cpp
  src/platform/ascii_glyphs.cpp
  src/platform/keys/key_buffer.cpp src/platform/keys/key_decoder.cpp src/platform/keys/key_table.cpp
  ${pc_font_source})
target_link_libraries(twentyone_web_platform PUBLIC twentyone_game)

add_executable(twentyone_wasm src/web_main.cpp)
target_link_libraries(twentyone_wasm PRIVATE twentyone_web_platform twentyone_game)
# The page allocates asyncify's save area with malloc before the start; the
# stack holds the screens' models and the key decoder's buffers.
target_link_options(twentyone_wasm PRIVATE -Wl,--export=malloc -Wl,-z,stack-size=1048576 -Wl,--gc-sections)

set(web_page_sources ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/index.html
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/host.js)
add_custom_command(OUTPUT ${TWENTYONE_WEB_DIR}/twentyone.wasm ${TWENTYONE_WEB_DIR}/index.html
    ${TWENTYONE_WEB_DIR}/host.js
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TWENTYONE_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TWENTYONE_WEB_DIR}
  COMMAND ${WASM_OPT} $<TARGET_FILE:twentyone_wasm> --asyncify --pass-arg=asyncify-imports@web.wait
    -Oz --strip-debug --strip-producers -o ${TWENTYONE_WEB_DIR}/twentyone.wasm
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page_sources} ${TWENTYONE_WEB_DIR}
  DEPENDS twentyone_wasm ${web_page_sources}
  COMMENT "The web page in ${TWENTYONE_WEB_DIR}"
  VERBATIM)
add_custom_target(web ALL DEPENDS ${TWENTYONE_WEB_DIR}/twentyone.wasm)
