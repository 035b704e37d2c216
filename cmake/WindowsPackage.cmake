# The Windows download: a portable folder (both programs, their data files and every DLL they
# import) zipped by CPack as raviz-<version>-windows-x86_64.zip. scripts/windows.sh gathers
# the DLLs into RAVIZ_WINDOWS_DLL_DIR before it packs.
set(RAVIZ_PROGRAMS raviz-calc)
if(TARGET raviz)
    list(APPEND RAVIZ_PROGRAMS raviz)
endif()
install(TARGETS ${RAVIZ_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${RAVIZ_SHIPPED_DATA} DESTINATION .)
set(RAVIZ_WINDOWS_DLL_DIR "" CACHE PATH "Folder of the DLLs (and Qt plugin folders) to ship")
if(RAVIZ_WINDOWS_DLL_DIR)
    install(DIRECTORY ${RAVIZ_WINDOWS_DLL_DIR}/ DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME raviz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME raviz-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
