# One keystroke through the real window against the floors of what it has to do.
qt_add_executable(bench_keystroke bench_keystroke.cpp)
target_link_libraries(bench_keystroke PRIVATE vk_app)
