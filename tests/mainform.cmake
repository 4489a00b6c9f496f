vornik_add_test(tst_mainform GUI SOURCES tst_mainform.cpp uitestfixture.h LIBS vk_forms)
vornik_add_test(tst_calculation GUI SOURCES tst_calculation.cpp uitestfixture.h LIBS vk_forms)
vornik_add_test(tst_formmath SOURCES tst_formmath.cpp LIBS vk_formcore)
vornik_add_test(tst_datafile GUI SOURCES tst_datafile.cpp uitestfixture.h LIBS vk_forms)
