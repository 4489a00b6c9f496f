# Idle cost: the real program left alone with its main window, against the minimal window
# kept open (startup_minimal --stay), each as a whole process read through /proc.
add_executable(bench_idle bench_idle.cpp)
target_compile_definitions(bench_idle PRIVATE
    VORNIK_PROGRAM="$<TARGET_FILE:vornik>" MINIMAL_PROGRAM="$<TARGET_FILE:startup_minimal>")
add_dependencies(bench_idle vornik startup_minimal)
