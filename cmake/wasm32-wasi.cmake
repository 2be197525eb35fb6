# The browser build's compiler: the distribution's clang-19 for wasm32-wasi, with its libc++
# built for that target (single-threaded, without exceptions) and wasi-libc.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CAPSORT_WASM_LIBCXX_INCLUDE /usr/lib/llvm-19/include/wasm32-wasi/c++/v1)
set(CAPSORT_WASM_LIBCXX_LIB /usr/lib/llvm-19/lib/wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${CAPSORT_WASM_LIBCXX_INCLUDE} -fno-exceptions")
# wasm-ld's default stack is 64 KiB; the game's deepest frames (a scene being built, the
# solver) want more.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-L${CAPSORT_WASM_LIBCXX_LIB} -Wl,--strip-debug -Wl,-z,stack-size=1048576")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lc++ -lc++abi")

# Nothing of the build machine's own headers or libraries may leak in.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
