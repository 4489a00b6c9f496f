vornik_add_test(tst_accessibility GUI SOURCES tst_accessibility.cpp uitestfixture.h LIBS vk_forms)
