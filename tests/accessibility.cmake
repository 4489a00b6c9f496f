vornik_add_test(tst_accessibility GUI SOURCES tst_accessibility.cpp uitestfixture.h LIBS vk_forms)
# The real assistive-technology stack: the program under Xvfb with its own session bus and the
# AT-SPI registry, its accessible tree walked by a small pyatspi client.
add_test(NAME atspi_main_window
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run_check.sh $<TARGET_FILE:vornik>)
set_tests_properties(atspi_main_window PROPERTIES LABELS gui TIMEOUT 180)
