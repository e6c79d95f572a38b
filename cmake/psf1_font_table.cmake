# Writes the code page 437 font of 8 x 16 as a C++ table, from a PSF1 file
# already decompressed: cmake -DFONT=<file.psf> -DFROM=<its .gz> -DOUTPUT=<file.cpp>
# -P this.
# The header must say PSF1 (0x36 0x04), 256 glyphs (mode bit 0 clear) of 16
# bytes each; anything else fails the build naming the file and what it holds.
cmake_minimum_required(VERSION 3.20)

if(NOT EXISTS "${FONT}")
  message(FATAL_ERROR "The console font ${FONT} is missing (Debian's console-data: scripts/install-deps build)")
endif()
file(READ "${FONT}" header LIMIT 4 HEX)
string(SUBSTRING "${header}" 0 4 magic)
if(NOT magic STREQUAL "3604")
  message(FATAL_ERROR "${FONT} is not a PSF1 font: its first bytes are ${header}, not 36 04")
endif()
string(SUBSTRING "${header}" 4 2 mode)
string(SUBSTRING "${header}" 6 2 charsize)
math(EXPR glyph_count_bit "0x${mode} & 1")
if(NOT glyph_count_bit EQUAL 0 OR NOT charsize STREQUAL "10")
  message(FATAL_ERROR "${FONT} is PSF1 of mode 0x${mode} and 0x${charsize} bytes a glyph; the text mode needs 256 glyphs of 16 rows")
endif()
file(READ "${FONT}" glyphs OFFSET 4 LIMIT 4096 HEX)
string(LENGTH "${glyphs}" hex_length)
if(NOT hex_length EQUAL 8192)
  message(FATAL_ERROR "${FONT} ends before its 256 glyphs of 16 bytes")
endif()

# One line of 16 bytes a glyph.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${glyphs}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "    \\1\n" lines "${bytes}")
file(WRITE "${OUTPUT}.new"
  "// Made at build time from ${FROM}; do not edit.\n"
  "#include \"platform/pc_font.h\"\n\n"
  "namespace twentyone::platform {\n\n"
  "extern constexpr std::array<std::uint8_t, pcFontBytes> pcFontGlyphRows = {\n"
  "${lines}};\n\n"
  "}  // namespace twentyone::platform\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
