# The distribution's hardening flags (dpkg-buildflags, all of them asked for) on every optimised
# native build, so that the program the .deb carries is built as Debian builds its own: stack
# protector, fortified libc calls, format checks, read-only relocations bound at start. The
# optimisation and debug flags stay the preset's; sanitizer and cross builds take none.
option(CAPSORT_DISTRO_FLAGS "Build with dpkg-buildflags' hardening flags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(CAPSORT_DISTRO_FLAGS AND DPKG_BUILDFLAGS AND NOT CMAKE_CROSSCOMPILING
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all "${DPKG_BUILDFLAGS}" --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    string(JOIN " " CAPSORT_${kind} ${flags})
  endforeach()
  message(STATUS "Hardening flags: ${CAPSORT_CPPFLAGS} ${CAPSORT_CXXFLAGS} ${CAPSORT_LDFLAGS}")
endif()
