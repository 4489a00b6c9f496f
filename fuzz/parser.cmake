vornik_add_fuzzer(fuzz_expr SOURCES fuzz_expr.cpp LIBS vk_parser
                  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/expr)
# Coverage feedback comes from the evaluator's own code.
target_compile_options(vk_parser PRIVATE -fsanitize=fuzzer-no-link)
