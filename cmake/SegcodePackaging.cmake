# What an installed copy holds besides the two programs, and the Debian package made of it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(SEGCODE_APP_ID org.example.segcode)
set(SEGCODE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/segcode)
# Not under the multiarch folder: a firmware build with a cross toolchain of another architecture finds it too.
set(SEGCODE_CMAKE_DIR lib/cmake/segcode)
set(packaging_folder ${PROJECT_BINARY_DIR}/packaging)
# SOURCE_DATE_EPOCH, when set, fixes the dates, so that two builds of one version give the same files.
string(TIMESTAMP SEGCODE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP SEGCODE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The menu entry, its icon and the software centre's description.
if(SEGCODE_BUILD_UI)
  install(FILES ${PROJECT_SOURCE_DIR}/data/segcode.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/icons/segcode.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(${PROJECT_SOURCE_DIR}/data/${SEGCODE_APP_ID}.metainfo.xml
                 ${packaging_folder}/${SEGCODE_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${packaging_folder}/${SEGCODE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/data/bash-completion/segcode-gen
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The manual pages are made from the Markdown manuals, so that each has one text. pandoc is a build dependency of
# the package; a user's build without it goes on without the pages.
option(SEGCODE_REQUIRE_MAN_PAGES "Stop when the manual pages cannot be made (pandoc missing)" OFF)
find_program(SEGCODE_PANDOC pandoc)
find_program(SEGCODE_GZIP gzip)
if(SEGCODE_PANDOC AND SEGCODE_GZIP)
  set(man_pages segcode-gen)
  set(segcode-gen_whatis "write the C text of a seven-segment pattern list")
  if(SEGCODE_BUILD_UI)
    list(APPEND man_pages segcode)
    set(segcode_whatis "draw seven-segment patterns and generate their C code")
  endif()
  set(man_files "")
  foreach(page IN LISTS man_pages)
    string(TOUPPER ${page} title)
    set(page_file ${packaging_folder}/man/${page}.1)
    add_custom_command(
      OUTPUT ${page_file}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_folder}/man
      COMMAND ${SEGCODE_PANDOC} --from gfm --to man --standalone --lua-filter ${PROJECT_SOURCE_DIR}/cmake/manpage.lua
              --metadata title=${title} --metadata section=1 --metadata program=${page}
              "--metadata=whatis:${${page}_whatis}" "--metadata=footer:segcode ${PROJECT_VERSION}"
              "--metadata=header:SEGCODE manual" --output ${page_file} ${PROJECT_SOURCE_DIR}/docs/${page}.md
      COMMAND ${SEGCODE_GZIP} -9 -n -f ${page_file}
      DEPENDS ${PROJECT_SOURCE_DIR}/docs/${page}.md ${PROJECT_SOURCE_DIR}/cmake/manpage.lua
      COMMENT "Making the manual page ${page}(1)"
      VERBATIM)
    list(APPEND man_files ${page_file}.gz)
  endforeach()
  add_custom_target(segcode_man_pages ALL DEPENDS ${man_files})
  install(FILES ${man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(SEGCODE_MAN_FOLDER ${packaging_folder}/man)
elseif(SEGCODE_REQUIRE_MAN_PAGES)
  message(FATAL_ERROR "pandoc and gzip make the manual pages: apt-get install pandoc gzip")
else()
  message(STATUS "pandoc not found: the manual pages are not made")
endif()

# find_package(segcode) in a firmware build: the imported segcode::segcode-gen and segcode_generate().
install(EXPORT segcodeTargets NAMESPACE segcode:: DESTINATION ${SEGCODE_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/segcodeConfig.cmake.in
                              ${packaging_folder}/segcodeConfig.cmake INSTALL_DESTINATION ${SEGCODE_CMAKE_DIR})
# ARCH_INDEPENDENT: the package names a program, not a library, so a build for any target may use it.
write_basic_package_version_file(${packaging_folder}/segcodeConfigVersion.cmake COMPATIBILITY SameMinorVersion
                                 ARCH_INDEPENDENT)
install(FILES ${packaging_folder}/segcodeConfig.cmake ${packaging_folder}/segcodeConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/segcode_generate.cmake
        DESTINATION ${SEGCODE_CMAKE_DIR})

# The Debian package's own documents: the copyright file and a changelog of this version.
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${packaging_folder}/changelog @ONLY)
add_custom_command(
  OUTPUT ${packaging_folder}/changelog.gz
  COMMAND ${SEGCODE_GZIP} -9 -n -k -f ${packaging_folder}/changelog
  DEPENDS ${packaging_folder}/changelog
  VERBATIM)
add_custom_target(segcode_changelog ALL DEPENDS ${packaging_folder}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${packaging_folder}/changelog.gz DESTINATION ${SEGCODE_DOC_DIR})

# make deb: cpack --config build/deb/CPackConfig.cmake. Dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME segcode)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The SEGCODE developers <segcode@segcode.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seven-segment LED pattern editor and C code generator")
set(CPACK_PACKAGE_DESCRIPTION
    "SEGCODE draws the patterns of a seven-segment LED indicator, gives each
one a code from 0 to 255 and keeps them in a list. From the list, the wiring
of the segments to the bits of an output register and the polarity of the
indicator, it writes C source for microcontroller firmware: a switch
function, a constant array or a function writing the register.

The command-line program segcode-gen writes the same text from a list file,
and a CMake package with the function segcode_generate() lets a firmware
build regenerate its segment table.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://segcode.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The list view extends Qt's own layout data through Qt's private headers, which hold for one Qt release only; the
# Qt libraries provide this virtual package for exactly that case, so an upgraded Qt cannot break the window.
if(SEGCODE_BUILD_UI)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-abi (= ${Qt6Core_VERSION})")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
