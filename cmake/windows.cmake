# What the Windows build adds: GoogleTest built from Debian's sources, and the
# programs' resources (icon, version, manifest) with no console window.
include(cmake/googletest_source.cmake)

set(FUZEPOP_VERSION "${PROJECT_VERSION}" CACHE STRING "The version the Windows programs carry")
set(FUZEPOP_ICON "" CACHE FILEPATH "The programs' icon (.ico); none when empty")
string(REPLACE "." "," FUZEPOP_VERSION_COMMAS "${FUZEPOP_VERSION},0")
enable_language(RC)

if(FUZEPOP_ICON)
  set(FUZEPOP_ICON_LINE "1 ICON \"${FUZEPOP_ICON}\"")
else()
  set(FUZEPOP_ICON_LINE "")
endif()
foreach(width IN ITEMS 1280 800)
  set(FUZEPOP_PROGRAM fuzepop-${width})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in
                 ${CMAKE_BINARY_DIR}/fuzepop-${width}.rc @ONLY)
  target_sources(fuzepop-${width} PRIVATE ${CMAKE_BINARY_DIR}/fuzepop-${width}.rc)
  set_target_properties(fuzepop-${width} PROPERTIES WIN32_EXECUTABLE ON)
endforeach()

# The font the programs fall back on lies beside them, as in the zip; the
# tests find it there too.
configure_file(/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf ${CMAKE_BINARY_DIR}/ipag.ttf
               COPYONLY)
