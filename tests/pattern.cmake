# Hole patterns: the table, the evaluation, CSV import and export, the pattern file and the
# command-line evaluation.
vornik_add_test(tst_holetable SOURCES tst_holetable.cpp LIBS vk_tolerance)
vornik_add_test(tst_pattern SOURCES tst_pattern.cpp LIBS vk_tolerance)
vornik_add_test(tst_patterncsv SOURCES tst_patterncsv.cpp LIBS vk_tolerance)
target_compile_definitions(tst_patterncsv PRIVATE CMM_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data/cmm")
vornik_add_test(tst_patternfile SOURCES tst_patternfile.cpp WriteFailures.h LIBS vk_tolerance)
target_compile_definitions(tst_patternfile PRIVATE CMM_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data/cmm")
