# Run by CPack on the staged files before the .deb is made: a game's program belongs in
# /usr/games in a package of section games (Debian Policy 11.11); `make install` keeps bin/.
# The program finds its data relative to its own folder, which is one level below the prefix
# either way.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/capsort")
foreach(program IN LISTS programs)
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(prefix "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${prefix}/games")
  file(RENAME "${program}" "${prefix}/games/capsort")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no bin/capsort in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
