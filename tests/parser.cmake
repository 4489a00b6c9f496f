vornik_add_test(tst_exprparser SOURCES tst_exprparser.cpp LIBS vk_parser)
