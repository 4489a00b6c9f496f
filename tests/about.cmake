vornik_add_test(tst_aboutbox GUI
  SOURCES tst_aboutbox.cpp
  LIBS vk_about vk_platform vk_core vk_resources)
