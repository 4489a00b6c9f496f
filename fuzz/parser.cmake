vornik_add_fuzzer(fuzz_expr SOURCES fuzz_expr.cpp LIBS vk_parser
                  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/expr)
