vornik_add_test(tst_inspection SOURCES tst_inspection.cpp LIBS vk_tolerance)
vornik_add_test(tst_inspectionwindow GUI SOURCES tst_inspectionwindow.cpp uitestfixture.h WriteFailures.h LIBS vk_forms)
