vornik_add_test(tst_inspection SOURCES tst_inspection.cpp LIBS vk_tolerance)
