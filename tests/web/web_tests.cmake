# The browser tests: headless chromium driven by puppeteer-core (node), on sites built here and
# served from loopback. The page's own tests run on a small module of the page's real services
# (page_check/), built with the distribution's wasm32-wasi clang; the game's run on the game's
# site once `make web` can build it. They run in the release build only: a sanitizer build of
# the native code changes nothing in the browser.
option(CAPSORT_BROWSER_TESTS "Run the headless-browser tests" ON)
if(NOT CAPSORT_BROWSER_TESTS)
  return()
endif()
find_program(CAPSORT_NODE node)
find_program(CAPSORT_WASM_CXX clang++-19)
set(wasm_sysroot_cxx /usr/lib/llvm-19/include/wasm32-wasi/c++/v1)
if(NOT CAPSORT_NODE OR NOT CAPSORT_WASM_CXX OR NOT EXISTS "${wasm_sysroot_cxx}"
   OR NOT EXISTS "${CMAKE_SOURCE_DIR}/node_modules/puppeteer-core")
  message(FATAL_ERROR "the browser tests need node, clang-19 for wasm32-wasi and the node "
                      "packages: run scripts/install-deps (or configure with "
                      "-DCAPSORT_BROWSER_TESTS=OFF)")
endif()

set(web_dir "${CMAKE_CURRENT_BINARY_DIR}/web")
set(page_check_sources
  "${CMAKE_CURRENT_SOURCE_DIR}/web/page_check/page_check.cpp"
  "${CMAKE_SOURCE_DIR}/src/app/web/page_storage.cpp"
  "${CMAKE_SOURCE_DIR}/src/app/web/page_services.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/browser_store.cpp")
file(GLOB page_check_headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/web/*.h"
  "${CMAKE_SOURCE_DIR}/src/platform/browser_store.h")
add_custom_command(OUTPUT "${web_dir}/page_check.wasm"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${web_dir}"
  COMMAND "${CAPSORT_WASM_CXX}" --target=wasm32-wasi -mexec-model=reactor -std=c++20
    -fno-exceptions -O2 -Wall -Wextra -Werror -nostdinc++ -isystem "${wasm_sysroot_cxx}"
    -L/usr/lib/llvm-19/lib/wasm32-wasi -I "${CMAKE_SOURCE_DIR}/src" ${page_check_sources}
    -Wl,--strip-debug -o "${web_dir}/page_check.wasm"
  DEPENDS ${page_check_sources} ${page_check_headers}
  COMMENT "Building the page check module for wasm32-wasi" VERBATIM)
file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/web/page/*")
add_custom_command(OUTPUT "${web_dir}/page-site/index.html"
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/assemble-web-site" "${web_dir}/page_check.wasm"
    "${web_dir}/page-site" "${test_data_dir}"
  DEPENDS "${web_dir}/page_check.wasm" ${page_files} "${CMAKE_SOURCE_DIR}/scripts/assemble-web-site"
  COMMENT "Putting the page check site together" VERBATIM)
add_custom_target(web_page_check ALL DEPENDS "${web_dir}/page-site/index.html")
add_dependencies(web_page_check run_offline)

foreach(suite page fallback)
  add_test(NAME web.${suite}
    COMMAND "${offline_launcher}" "${CAPSORT_NODE}" --test --test-reporter=tap
      "${CMAKE_CURRENT_SOURCE_DIR}/web/${suite}_test.mjs")
  set_tests_properties(web.${suite} PROPERTIES TIMEOUT 300
    ENVIRONMENT "CAPSORT_PAGE_SITE=${web_dir}/page-site")
endforeach()

# The game's own browser tests, on the site `make web` builds (build/web/site), once the game
# builds for wasm32-wasi at all (the wasm preset); `make test` then builds the site first.
file(READ "${CMAKE_SOURCE_DIR}/CMakePresets.json" presets)
if(presets MATCHES "\"name\": \"wasm\"")
  set(web_site "${CMAKE_SOURCE_DIR}/build/web/site")
  foreach(suite game ads same_picture layers)
    add_test(NAME web.${suite}
      COMMAND "${offline_launcher}" "${CAPSORT_NODE}" --test --test-reporter=tap
        "${CMAKE_CURRENT_SOURCE_DIR}/web/${suite}_test.mjs")
    set_tests_properties(web.${suite} PROPERTIES TIMEOUT 300
      ENVIRONMENT "CAPSORT_WEB_SITE=${web_site};CAPSORT_BINARY=$<TARGET_FILE:capsort>")
  endforeach()
endif()
