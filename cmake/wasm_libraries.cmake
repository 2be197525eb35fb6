# What the browser build takes from the distribution besides the compiler: nlohmann-json's
# headers only, through a folder that holds nothing else, since /usr/include as a whole is the
# build machine's C library.
set(wasm_third_party "${CMAKE_BINARY_DIR}/third_party/include")
file(MAKE_DIRECTORY "${wasm_third_party}")
file(CREATE_LINK /usr/include/nlohmann "${wasm_third_party}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${wasm_third_party}"
  INTERFACE_INCLUDE_DIRECTORIES "${wasm_third_party}")
