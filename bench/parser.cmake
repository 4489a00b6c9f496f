find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)

add_executable(bench_parser bench_parser.cpp)
target_link_libraries(bench_parser PRIVATE benchmark::benchmark vk_parser PkgConfig::MUPARSER)
