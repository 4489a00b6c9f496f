# Hole patterns: a million-hole CSV imported and evaluated by the command line's path and into a
# window's model, against reading the file and converting its numbers, each in its own process.
add_executable(bench_pattern bench_pattern.cpp)
target_link_libraries(bench_pattern PRIVATE vk_tolerance)
