# The browser front end: capsort.wasm, a WASI reactor whose entry points the page calls
# (web_main.cpp) over the game and the shared view. Included by the top-level CMakeLists.txt in
# the wasm32-wasi build only; `make web` puts it together with the page (scripts/build-web).
file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/web/*.cpp")
add_executable(capsort_web ${web_sources} "${CMAKE_SOURCE_DIR}/src/platform/browser_store.cpp")
target_include_directories(capsort_web PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(capsort_web PRIVATE capsort_view capsort_scenes)
# Function names are near a third of the module and only a profile reads them: the site's module
# goes without (a build for profiling keeps them: cmake --preset wasm -DCAPSORT_WASM_NAMES=ON).
option(CAPSORT_WASM_NAMES "capsort.wasm keeps its function names (for profiling)" OFF)
set(web_strip -Wl,--strip-all)
if(CAPSORT_WASM_NAMES)
  set(web_strip -Wl,--strip-debug)
endif()
# The default 64 KiB stack is too small: reading a data file takes a 64 KiB buffer on it.
target_link_options(capsort_web PRIVATE -mexec-model=reactor -Wl,-z,stack-size=1048576
  ${web_strip})
set_target_properties(capsort_web PROPERTIES OUTPUT_NAME capsort SUFFIX ".wasm"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
