# Renders resources/images/about-stars.png, the About window's picture. Run it by hand and
# commit the result:  make_about_picture resources/images/about-stars.png
qt_add_executable(make_about_picture ${CMAKE_CURRENT_LIST_DIR}/make_about_picture.cpp)
target_link_libraries(make_about_picture PRIVATE Qt6::Gui)
set_target_properties(make_about_picture PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
