# The browser front end: capsort.wasm, a WASI reactor whose entry points the page calls
# (web_main.cpp) over the game and the shared view. Included by the top-level CMakeLists.txt in
# the wasm32-wasi build only; `make web` puts it together with the page (scripts/build-web).
file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/web/*.cpp")
add_executable(capsort_web ${web_sources} "${CMAKE_SOURCE_DIR}/src/platform/browser_store.cpp")
target_include_directories(capsort_web PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(capsort_web PRIVATE capsort_view capsort_scenes)
# The default 64 KiB stack is too small: reading a data file takes a 64 KiB buffer on it.
target_link_options(capsort_web PRIVATE -mexec-model=reactor -Wl,-z,stack-size=1048576
  -Wl,--strip-debug)
set_target_properties(capsort_web PROPERTIES OUTPUT_NAME capsort SUFFIX ".wasm"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
