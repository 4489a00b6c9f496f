vornik_add_test(tst_helpform GUI SOURCES tst_helpform.cpp uitestfixture.h LIBS vk_app)
