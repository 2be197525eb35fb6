# Fails when an include names a path through "..": the layers are held by what each library's
# include paths show, and a relative path climbing out of its folder would reach past them.
#   cmake -DROOT=<source dir> -DSTAMP=<file written when all is well> -P no_parent_includes.cmake
file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
  "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]*)[\">]" quoted "${line}")
    set(path "${CMAKE_MATCH_1}")
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      string(STRIP "${line}" line)
      string(APPEND found "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "an include climbs out of its folder; name the header by its folder "
    "(\"engine/object.h\"), which the library may include only if it links that layer:${found}")
endif()
file(TOUCH "${STAMP}")
