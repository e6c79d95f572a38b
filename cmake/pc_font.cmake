# The text mode's font, from console-data's PSF1 file, compiled in: nothing
# of it is read at run time.
set(TWENTYONE_CONSOLE_FONT /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
  "The gzipped PSF1 font of 8 x 16 in code page 437 order")
if(NOT EXISTS "${TWENTYONE_CONSOLE_FONT}")
  message(FATAL_ERROR "No console font at ${TWENTYONE_CONSOLE_FONT}: install Debian's console-data (scripts/install-deps build)")
endif()
set(pc_font_source ${CMAKE_CURRENT_BINARY_DIR}/generated/pc_font_glyphs.cpp)
add_custom_command(OUTPUT ${pc_font_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND sh -c "gzip -dc '${TWENTYONE_CONSOLE_FONT}' > '${CMAKE_CURRENT_BINARY_DIR}/generated/pc_font.psf'"
  COMMAND ${CMAKE_COMMAND} -DFONT=${CMAKE_CURRENT_BINARY_DIR}/generated/pc_font.psf
    -DFROM=${TWENTYONE_CONSOLE_FONT} -DOUTPUT=${pc_font_source}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/psf1_font_table.cmake
  DEPENDS ${TWENTYONE_CONSOLE_FONT} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/psf1_font_table.cmake
  COMMENT "The text mode's font from ${TWENTYONE_CONSOLE_FONT}"
  VERBATIM)
