# The benchmarks, one executable (lido_bench). Add a new benchmark file to this list.
set(LIDO_BENCH_SOURCES
  bench/allocation_counter.cpp
  bench/autosave_bench.cpp
  bench/avatar_bench.cpp
  bench/bench_main.cpp
  bench/club_bench.cpp
  bench/core_bench.cpp
  bench/guests_bench.cpp
  bench/nav_bench.cpp
  bench/physics_bench.cpp
  bench/render_bench.cpp
  bench/save_bench.cpp
  bench/trigger_matrix.cpp
  bench/ui_bench.cpp)
lido_executable(lido_bench SOURCES ${LIDO_BENCH_SOURCES} DEPS game benchmark::benchmark)
# For finding the level from any working directory, and a disk folder for the autosave.
target_compile_definitions(lido_bench PRIVATE LIDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              LIDO_BINARY_DIR="${CMAKE_BINARY_DIR}")
if(LIDO_DESKTOP)
  target_link_libraries(lido_bench PRIVATE lido_app)
endif()
