vornik_add_test(tst_exprparser SOURCES tst_exprparser.cpp ${PROJECT_SOURCE_DIR}/parser/LongDoubleReference.h LIBS vk_parser)
