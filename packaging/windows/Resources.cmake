# The Windows resources of both programs: the icon (every size Explorer asks for, rendered from
# the vector picture and assembled by icotool), the version information and the application
# manifest, compiled by windres through CMake's RC language. Each program's resource script is
# an object library of its own, so the C++ warning flags of the program stay away from windres.
enable_language(RC)
find_program(RAVIZ_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(RAVIZ_ICOTOOL icotool REQUIRED)

set(RAVIZ_WINDOWS_GENERATED ${CMAKE_BINARY_DIR}/windows)
set(RAVIZ_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/raviz.svg)
set(RAVIZ_ICO ${RAVIZ_WINDOWS_GENERATED}/raviz.ico)
# The small sizes as 32-bit bitmaps with their alpha (icotool would otherwise pick a palette
# where few colours suffice, and threshold the edges' alpha), which every Windows reads; 256 as
# PNG, as Windows stores it.
set(icon_pngs)
foreach(size 16 20 24 32 40 48 64 96 128 256)
    set(png ${RAVIZ_WINDOWS_GENERATED}/icon/raviz-${size}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${RAVIZ_WINDOWS_GENERATED}/icon
                       COMMAND ${RAVIZ_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${RAVIZ_ICON_SVG}
                       DEPENDS ${RAVIZ_ICON_SVG}
                       VERBATIM)
    if(size EQUAL 256)
        list(APPEND icon_pngs --raw=${png})
    else()
        list(APPEND icon_pngs ${png})
    endif()
    list(APPEND icon_png_files ${png})
endforeach()
add_custom_command(OUTPUT ${RAVIZ_ICO}
                   COMMAND ${RAVIZ_ICOTOOL} --create --bit-depth=32 --output=${RAVIZ_ICO} ${icon_pngs}
                   DEPENDS ${icon_png_files}
                   VERBATIM)
add_custom_target(raviz_windows_icon DEPENDS ${RAVIZ_ICO})

set(RAVIZ_PUBLISHER "Raviz-Entwickler")
set(RAVIZ_COPYRIGHT "© 2026 die Raviz-Entwickler") # as the info box says it
set(RAVIZ_LICENCE_NOTE "Freie Software unter der GNU General Public License, Version 3 oder später")
set(RAVIZ_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(RAVIZ_RC_VERSION_DOTS "${PROJECT_VERSION}.0")

# The resources of one program, named after its target, with the description Explorer and the
# task manager show for it.
function(raviz_windows_resources target description)
    set(RAVIZ_RC_NAME ${target})
    set(RAVIZ_RC_DESCRIPTION ${description})
    set(RAVIZ_RC_MANIFEST ${RAVIZ_WINDOWS_GENERATED}/${target}.manifest)
    set(rc ${RAVIZ_WINDOWS_GENERATED}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/raviz.manifest.in ${RAVIZ_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Resources.rc.in ${rc} @ONLY)
    add_library(${target}_resources OBJECT ${rc})
    set_target_properties(${target}_resources PROPERTIES AUTOMOC OFF)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${RAVIZ_ICO};${RAVIZ_RC_MANIFEST}")
    add_dependencies(${target}_resources raviz_windows_icon)
    target_link_libraries(${target} PRIVATE ${target}_resources)
endfunction()

raviz_windows_resources(raviz-calc "Raviz auf der Kommandozeile")
if(TARGET raviz)
    raviz_windows_resources(raviz "Raviz")
endif()
