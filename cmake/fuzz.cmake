# The fuzz targets (clang's libFuzzer, with the sanitizers): the save reader, the level loader,
# the input-script reader, and a save through the game's whole start-up on the real level.
# scripts/test-extra builds and runs them. Every library of the build is compiled with the fuzzer's coverage for these.
foreach(target save-reader-fuzz level-loader-fuzz save-load-fuzz input-script-fuzz)
  string(REPLACE "-" "_" source ${target})
  string(REGEX REPLACE "_fuzz$" "_fuzz.cpp" source ${source})
  add_executable(${target} fuzz/${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE game)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${target} PRIVATE LIDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endforeach()
