vornik_add_test(tst_desktop GUI SOURCES tst_desktop.cpp uitestfixture.h LIBS vk_app)
target_compile_definitions(tst_desktop PRIVATE VORNIK_PROGRAM="$<TARGET_FILE:vornik>"
                           CMM_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data/cmm")
add_dependencies(tst_desktop vornik)
