# Start-up: the real program's start-up code against a minimal window of about as many
# controls, each run as a whole process until its first paint.
qt_add_executable(startup_vornik startup_vornik.cpp)
target_link_libraries(startup_vornik PRIVATE vk_app)
qt_add_executable(startup_minimal startup_minimal.cpp)
target_link_libraries(startup_minimal PRIVATE Qt6::Widgets)
target_include_directories(startup_minimal PRIVATE ${PROJECT_SOURCE_DIR})
add_executable(bench_startup bench_startup.cpp)
target_compile_definitions(bench_startup PRIVATE
    VORNIK_STARTUP="$<TARGET_FILE:startup_vornik>" MINIMAL_STARTUP="$<TARGET_FILE:startup_minimal>")
add_dependencies(bench_startup startup_vornik startup_minimal)
