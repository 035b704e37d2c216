# The two Windows downloads, packed by CPack from two install layouts:
# - portable (cpack -G ZIP): raviz-<version>-windows-x86_64.zip, one folder with both programs,
#   their data files and every DLL they import side by side, and licenses\;
# - setup (cpack -G NSIS): raviz-<version>-windows-x86_64-setup.exe, the same files as bin\
#   (programs, DLLs, plugin folders), share\raviz\ (the data files: the layout that makes an
#   installed copy, platform/FileLocations.h) and licenses\.
# scripts/windows.sh gathers the DLLs into RAVIZ_WINDOWS_DLL_DIR and the licence texts of what
# it ships besides Raviz into RAVIZ_WINDOWS_LICENSE_DIR before it packs.
include(packaging/windows/Resources.cmake)

set(RAVIZ_PROGRAMS raviz-calc)
if(TARGET raviz)
    list(APPEND RAVIZ_PROGRAMS raviz)
endif()
set(RAVIZ_WINDOWS_DLL_DIR "" CACHE PATH "Folder of the DLLs (and Qt plugin folders) to ship")
set(RAVIZ_WINDOWS_LICENSE_DIR "" CACHE PATH "Folder of the licence texts of the shipped DLLs")
foreach(layout portable setup)
    if(layout STREQUAL "portable")
        set(bin .)
        set(data .)
    else()
        set(bin bin)
        set(data share/raviz)
    endif()
    install(TARGETS ${RAVIZ_PROGRAMS} RUNTIME DESTINATION ${bin} COMPONENT ${layout})
    install(FILES ${RAVIZ_SHIPPED_DATA} DESTINATION ${data} COMPONENT ${layout})
    if(RAVIZ_WINDOWS_DLL_DIR)
        install(DIRECTORY ${RAVIZ_WINDOWS_DLL_DIR}/ DESTINATION ${bin} COMPONENT ${layout})
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME Raviz-GPL-3.0.txt
            COMPONENT ${layout})
    if(RAVIZ_WINDOWS_LICENSE_DIR)
        install(DIRECTORY ${RAVIZ_WINDOWS_LICENSE_DIR}/ DESTINATION licenses COMPONENT ${layout})
    endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME raviz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${RAVIZ_PUBLISHER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Taschenrechner mit Einheitenumrechnung")
set(CPACK_PACKAGE_FILE_NAME raviz-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Raviz)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The installer's own template (packaging/windows/NSIS.template.in), found on the module path.
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackLayouts.cmake)
set(CPACK_RAVIZ_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_RAVIZ_ICO ${RAVIZ_ICO})
set(CPACK_RAVIZ_COPYRIGHT ${RAVIZ_COPYRIGHT})
set(CPACK_RAVIZ_VERSION_DOTS ${RAVIZ_RC_VERSION_DOTS})
include(CPack)
