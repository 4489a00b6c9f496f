vornik_add_fuzzer(fuzz_expr SOURCES fuzz_expr.cpp LIBS vk_parser
                  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/expr)
# Coverage feedback comes from the evaluator's own code.
target_compile_options(vk_parser PRIVATE -fsanitize=fuzzer-no-link)
# The long double reference computation is shared with the evaluator's tests.
target_include_directories(fuzz_expr PRIVATE ${PROJECT_SOURCE_DIR}/tests)
