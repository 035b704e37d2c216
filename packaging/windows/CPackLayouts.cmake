# Read by cpack for each generator: the zip packs the portable folder, the installer the
# installed layout (the install components of cmake/WindowsPackage.cmake).
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_RAVIZ_BINARY_DIR};Raviz;setup;/")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_RAVIZ_BINARY_DIR};Raviz;portable;/")
endif()
