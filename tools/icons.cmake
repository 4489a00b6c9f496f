# Renders the program icon into the PNG sizes of the hicolor theme at build time; the build
# step that runs it and the install rules are in resources/CMakeLists.txt.
qt_add_executable(render_icons ${CMAKE_CURRENT_LIST_DIR}/render_icons.cpp)
target_link_libraries(render_icons PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(render_icons PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
