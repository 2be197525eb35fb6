# The game suites built for wasm32-wasi and run under node's WASI, as the browser runs the game:
# no exceptions, no threads, the ads stand-in and the analytics checks on frame-loop executors.
# GoogleTest is compiled here from the sources the distribution's googletest package ships.
set(gtest_root /usr/src/googletest/googletest)
add_library(capsort_wasm_gtest STATIC "${gtest_root}/src/gtest-all.cc" "${gtest_root}/src/gtest_main.cc")
target_include_directories(capsort_wasm_gtest SYSTEM PUBLIC "${gtest_root}/include")
target_include_directories(capsort_wasm_gtest PRIVATE "${gtest_root}")
# No threads, and no descriptors to duplicate for capturing output.
target_compile_definitions(capsort_wasm_gtest PUBLIC GTEST_HAS_PTHREAD=0 GTEST_HAS_STREAM_REDIRECTION=0)
target_compile_options(capsort_wasm_gtest PRIVATE -w)

set(wasm_tests "${CMAKE_SOURCE_DIR}/tests")
add_library(capsort_wasm_test_support STATIC "${wasm_tests}/support/test_game.cpp")
target_include_directories(capsort_wasm_test_support PUBLIC "${wasm_tests}")
target_link_libraries(capsort_wasm_test_support PUBLIC capsort_scenes capsort_wasm_gtest)

# Suites whose cases drive the game; files that need what the browser has not (threads, file
# system operations, file streams) or the desktop's console stay in the desktop suite only.
set(wasm_suites board sorting matching placements menus core engine sdk analytics ads)
set(wasm_desktop_only
  sorting/board_test.cpp sorting/console_script_test.cpp matching/data_test.cpp
  menus/menu_data_test.cpp engine/executor_test.cpp engine/scene_and_widgets_test.cpp
  engine/timing_test.cpp sdk/sdk_ads_test.cpp sdk/sdk_worker_test.cpp
  analytics/firebase_handler_test.cpp analytics/sdk_test.cpp ads/admob_threads_test.cpp
  ads/event_log_test.cpp)
list(TRANSFORM wasm_desktop_only PREPEND "${wasm_tests}/")

find_program(CAPSORT_NODE node REQUIRED)
set(wasm_runner "${wasm_tests}/support/run_wasi.mjs")
foreach(suite IN LISTS wasm_suites)
  file(GLOB sources CONFIGURE_DEPENDS "${wasm_tests}/${suite}/*.cpp")
  list(REMOVE_ITEM sources ${wasm_desktop_only})
  add_executable(wasm_test_${suite} ${sources})
  set_target_properties(wasm_test_${suite} PROPERTIES SUFFIX ".wasm")
  target_link_libraries(wasm_test_${suite} PRIVATE capsort_wasm_test_support)
  target_compile_definitions(wasm_test_${suite} PRIVATE CAPSORT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The data folder is the only one the program may open: node's WASI hands it over as it is.
  add_test(NAME wasm.${suite}
    COMMAND "${CAPSORT_NODE}" --no-warnings "${wasm_runner}" "$<TARGET_FILE:wasm_test_${suite}>"
      "${CMAKE_SOURCE_DIR}/data")
  set_tests_properties(wasm.${suite} PROPERTIES TIMEOUT 600)
endforeach()
