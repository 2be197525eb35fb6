# Installing the game the way a desktop expects it: the program in bin/, its data in
# share/capsort/, a menu entry, icons, AppStream metadata and a man page; and a .deb of all that
# (`make package`, or `cpack` in the build folder).
include(GNUInstallDirs)

set(CAPSORT_APP_ID "org.example.capsort")  # the menu entry's, the icon's and AppStream's name
set(CAPSORT_RELEASE_DATE "2026-12-24")      # of CMAKE_PROJECT_VERSION, for AppStream and the man page
set(CAPSORT_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The installed program finds its data relative to its own folder, so the prefix can move.
file(RELATIVE_PATH CAPSORT_INSTALLED_DATA
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_DATADIR}/capsort")
target_compile_definitions(capsort_scenes PRIVATE
  CAPSORT_INSTALLED_DATA="${CAPSORT_INSTALLED_DATA}" CAPSORT_BUILD_DIR="${CMAKE_BINARY_DIR}")
target_compile_definitions(capsort_console PRIVATE CAPSORT_VERSION="${PROJECT_VERSION}")
target_compile_definitions(capsort_desktop PRIVATE CAPSORT_APP_ID="${CAPSORT_APP_ID}")

# Icons, drawn by the game's own view at build time.
add_executable(capsort_icons src/app/make_icons.cpp)
target_link_libraries(capsort_icons PRIVATE capsort_desktop)
set(icon_root "${CMAKE_BINARY_DIR}/icons")
set(icon_files "")
foreach(size IN LISTS CAPSORT_ICON_SIZES)
  list(APPEND icon_files "${icon_root}/${size}x${size}/apps/${CAPSORT_APP_ID}.png")
endforeach()
file(GLOB shipped_data CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
add_custom_command(OUTPUT ${icon_files}
  COMMAND capsort_icons "${CMAKE_SOURCE_DIR}/data" "${icon_root}" "${CAPSORT_APP_ID}"
          ${CAPSORT_ICON_SIZES}
  DEPENDS capsort_icons ${shipped_data}
  COMMENT "Drawing the game's icons")

# The menu entry, the AppStream file and the man page carry the version and the names above.
set(packaging "${CMAKE_SOURCE_DIR}/packaging")
configure_file("${packaging}/capsort.desktop.in" "${CAPSORT_APP_ID}.desktop" @ONLY)
configure_file("${packaging}/capsort.metainfo.xml.in" "${CAPSORT_APP_ID}.metainfo.xml" @ONLY)
configure_file("${packaging}/capsort.6.in" "capsort.6" @ONLY)
add_custom_command(OUTPUT capsort.6.gz
  COMMAND gzip -9 -n -c capsort.6 > capsort.6.gz
  DEPENDS "${CMAKE_BINARY_DIR}/capsort.6")
add_custom_target(capsort_desktop_files ALL DEPENDS ${icon_files} capsort.6.gz)

install(TARGETS capsort RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${CMAKE_INSTALL_DATADIR}/capsort")
install(FILES "${CMAKE_BINARY_DIR}/${CAPSORT_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${CAPSORT_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${icon_root}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${CMAKE_BINARY_DIR}/capsort.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The licence (MIT, "Expat" in Debian's copyright format, whose text is indented and has "."
# for a blank line) and the changelog, where a Debian package keeps them.
set(CPACK_PACKAGE_CONTACT "capsort developers <capsort@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://capsort.example.org/")
file(STRINGS "${CMAKE_SOURCE_DIR}/LICENSE" licence_lines)
list(SUBLIST licence_lines 4 -1 licence_lines)  # past the title and the copyright line
set(CAPSORT_LICENSE_BODY "")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND CAPSORT_LICENSE_BODY " ${line}\n")
endforeach()
string(STRIP "${CAPSORT_LICENSE_BODY}" CAPSORT_LICENSE_BODY)
set(CAPSORT_LICENSE_BODY " ${CAPSORT_LICENSE_BODY}")
execute_process(COMMAND date -u -R -d "${CAPSORT_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE CAPSORT_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file("${packaging}/copyright.in" "copyright" @ONLY)
configure_file("${packaging}/changelog.in" "changelog" @ONLY)
add_custom_command(OUTPUT changelog.gz
  COMMAND gzip -9 -n -c changelog > changelog.gz
  DEPENDS "${CMAKE_BINARY_DIR}/changelog")
add_custom_target(capsort_doc_files ALL DEPENDS changelog.gz)
install(FILES "${CMAKE_BINARY_DIR}/copyright" "${CMAKE_BINARY_DIR}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The .deb. Its library dependencies are read from the program by dpkg-shlibdeps; listed here
# is what the program loads only when it needs it, which no library names: fontconfig and the
# font the window draws its text with; libcurl, with which the game goes online (without it,
# it plays off line), and what opens the links of the consent screen: xdg-open, else
# sensible-browser.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "capsort")
set(CPACK_PACKAGE_VENDOR "capsort")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: sort coloured caps between stacks")
set(CPACK_PACKAGE_DESCRIPTION "Caps stand in stacks of up to four in a row of slots. Lift the top run\n\
of one colour and drop it on a stack whose top cap has the same colour: both\n\
runs vanish as one match. Thirty mission levels and an endless mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfontconfig1, fonts-dejavu-core, sensible-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/deb_layout.cmake")
include(CPack)
