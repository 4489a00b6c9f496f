vornik_add_test(tst_exprparser SOURCES tst_exprparser.cpp LongDoubleReference.h LIBS vk_parser)
