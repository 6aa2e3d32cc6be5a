# The shipped files, laid out as the executables look for them: <prefix>/bin/ beside
# <prefix>/share/horde/{content,fonts}. The build tree mirrors the layout with links
# (build/<preset>/app/ beside build/<preset>/share/horde/), so a build runs from any folder too.
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "the executables look for share/horde beside bin/: keep the default install folders")
endif()

# The text face: Debian's fonts-dejavu-core, shipped together with its licence.
find_file(HORDE_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
find_file(HORDE_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
find_file(HORDE_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)
set(HORDE_SHIPPED_FONTS "")
set(HORDE_SHIPS_FONT OFF)
if(HORDE_FONT_REGULAR AND HORDE_FONT_BOLD AND HORDE_FONT_LICENCE)
  set(HORDE_SHIPPED_FONTS ${HORDE_FONT_REGULAR} ${HORDE_FONT_BOLD})
  set(HORDE_SHIPS_FONT ON)
else()
  message(STATUS "no font to ship (fonts-dejavu-core): the window falls back to its built-in font")
endif()

set(HORDE_BUILD_SHARE ${CMAKE_BINARY_DIR}/share/horde)
file(MAKE_DIRECTORY ${HORDE_BUILD_SHARE}/fonts)
file(CREATE_LINK ${HORDE_CONTENT_DIR} ${HORDE_BUILD_SHARE}/content SYMBOLIC)
foreach(font ${HORDE_SHIPPED_FONTS})
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK ${font} ${HORDE_BUILD_SHARE}/fonts/${name} SYMBOLIC)
endforeach()

# Components: `sim` and `window` (the executables), `data` (content and font); a plain
# `cmake --install` installs all three.
install(TARGETS horde-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)
if(TARGET horde)
  install(TARGETS horde RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT window)
endif()
install(DIRECTORY ${HORDE_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/horde/content COMPONENT data)
if(HORDE_SHIPPED_FONTS)
  install(FILES ${HORDE_SHIPPED_FONTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/horde/fonts COMPONENT data)
  install(FILES ${HORDE_FONT_LICENCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/horde/fonts RENAME DejaVu-LICENCE.txt
          COMPONENT data)
endif()
