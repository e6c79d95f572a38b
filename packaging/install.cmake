# What `make install` puts under PREFIX (and DESTDIR), and the Debian
# package that `make deb` makes of the same tree with CPack.
include(GNUInstallDirs)

# Debian's place for games, under /usr for the package and under the prefix
# otherwise (/usr/local/games is on Debian's PATH too).
set(TWENTYONE_INSTALL_GAMESDIR games CACHE STRING "Where the program goes, under the prefix")
set(twentyone_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/twentyone)

# The man page and the package's changelog go compressed, without the time
# of their compression, so that the same tree makes the same package.
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(compressed "")
foreach(source docs/twentyone.6 packaging/changelog.Debian)
  get_filename_component(name ${source} NAME)
  set(target ${packaging_out}/${name}.gz)
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}
    COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/${source}' > '${target}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND compressed ${target})
endforeach()
add_custom_target(twentyone_compressed_docs ALL DEPENDS ${compressed})

# The icon of the desktop entry, drawn by the text mode's renderer at the
# sizes of the icon theme (packaging/make_icons.cpp).
set(icon_sizes 48x48 64x64 128x128)
set(icons_out ${packaging_out}/icons)
set(icon_files "")
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icons_out}/${size}/apps/twentyone.png)
endforeach()
add_executable(make_icons packaging/make_icons.cpp)
target_link_libraries(make_icons PRIVATE twentyone_png twentyone_game)
add_custom_command(OUTPUT ${icon_files}
  COMMAND make_icons ${icons_out}
  DEPENDS make_icons VERBATIM)
add_custom_target(twentyone_icons ALL DEPENDS ${icon_files})

install(TARGETS twentyone RUNTIME DESTINATION ${TWENTYONE_INSTALL_GAMESDIR})
install(FILES ${packaging_out}/twentyone.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/twentyone.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
foreach(size ${icon_sizes})
  install(FILES ${icons_out}/${size}/apps/twentyone.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES packaging/copyright ${packaging_out}/changelog.Debian.gz DESTINATION ${twentyone_doc_dir})

# The package: twentyone_3.2d-1_<arch>.deb. Depends comes from the program's
# own shared libraries (dpkg-shlibdeps); SDL2 and the spooler's library are
# opened on first use, so they are recommended, not required.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME twentyone)
set(CPACK_PACKAGE_VERSION 3.2d)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Twentyonecoachkit developers <developers@twentyonecoachkit.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn the basic strategy of blackjack at a practice table")
# CPack puts the summary first, then this as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Twentyonecoachkit is a full-screen terminal program that teaches one player
the basic strategy of blackjack: $1 hands of hit or stand against a dealer
who stands on all 17s. Before every decision it knows the correct choice: it
can show it, warns about a wrong one and explains why, shows the hard and
soft strategy charts, keeps a scoreboard, can play by itself and can print
an order form. It draws an 80 x 25 PC colour text screen in the terminal,
or in a window of its own through SDL2 video (--window), with PC-speaker
tones through SDL2 audio.")
set(CPACK_DEBIAN_PACKAGE_VERSION 3.2d)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libcups2, libsqlite3-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
