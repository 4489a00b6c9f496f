vornik_add_test(tst_print GUI SOURCES tst_print.cpp uitestfixture.h LIBS vk_app)
vornik_add_test(tst_crashreporter GUI SOURCES tst_crashreporter.cpp LIBS vk_platform)
