vornik_add_test(tst_inifile SOURCES tst_inifile.cpp WriteFailures.h LIBS vk_ini)
target_compile_definitions(tst_inifile PRIVATE INI_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data/ini")
