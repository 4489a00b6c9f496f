# Renders the help window's pictures from the real main window (offscreen). Run it by hand and
# commit the result:  make_help_pictures resources/images
qt_add_executable(make_help_pictures ${CMAKE_CURRENT_LIST_DIR}/make_help_pictures.cpp)
target_link_libraries(make_help_pictures PRIVATE vk_app)
set_target_properties(make_help_pictures PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
