vornik_add_fuzzer(fuzz_ini SOURCES fuzz_ini.cpp LIBS vk_ini CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/ini)
# Coverage feedback from the reader and writer themselves, not only from the harness.
target_compile_options(vk_ini PRIVATE -fsanitize=fuzzer-no-link)
