# Installs the build tree into a folder inside it and checks what arrives there: the program,
# its desktop entry, AppStream metainfo and icons, each accepted by its validator.
list(JOIN VORNIK_ICON_SIZES "," icon_sizes)
add_test(NAME install
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-root
                 -DVERSION=${PROJECT_VERSION} -DAPP_ID=${VORNIK_APP_ID}
                 -DDATA_TYPE=${VORNIK_DATA_TYPE} -DICON_SIZES=${icon_sizes}
                 -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)
set_tests_properties(install PROPERTIES LABELS install TIMEOUT 300)
