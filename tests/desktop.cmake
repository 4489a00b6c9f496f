vornik_add_test(tst_desktop GUI SOURCES tst_desktop.cpp uitestfixture.h LIBS vk_app)
target_compile_definitions(tst_desktop PRIVATE VORNIK_PROGRAM="$<TARGET_FILE:vornik>")
add_dependencies(tst_desktop vornik)
