# Download and verification throughput of the updater's own code; run by bench/download/run.sh.
add_executable(bench_download EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/bench_download.cpp)
target_link_libraries(bench_download PRIVATE update_logic)
add_dependencies(benchmarks bench_download)
