# The program icon's pictures: one source, the vector drawing packaging/raviz.svg, rendered at
# build time to a PNG at each size that the icon theme or the windows take. The windows take
# the icon at 32 pixels times each scale factor that desktops offer (1, 1.25, 1.5, 1.75, 2,
# 2.5, 3, 4), compiled into the program; the icon theme gets its usual sizes installed.
#
# Included by the folders that use the pictures; the first to include it makes the rules.
find_program(RAVIZ_RSVG_CONVERT rsvg-convert REQUIRED)
set(RAVIZ_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/raviz.svg)
set(RAVIZ_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(RAVIZ_ICON_THEME_SIZES 16 32 48 64 128 256)
set(RAVIZ_ICON_WINDOW_SIZES 32 40 48 56 64 80 96 128)

# The path of the picture at size x size pixels, in the icon theme's layout.
function(raviz_icon_png size result)
    set(${result} ${RAVIZ_ICON_DIR}/${size}x${size}/apps/${RAVIZ_APP_ID}.png PARENT_SCOPE)
endfunction()

if(TARGET raviz_icon_pngs)
    return()
endif()
set(sizes ${RAVIZ_ICON_THEME_SIZES} ${RAVIZ_ICON_WINDOW_SIZES})
list(REMOVE_DUPLICATES sizes)
set(pngs)
foreach(size ${sizes})
    raviz_icon_png(${size} png)
    get_filename_component(dir ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND ${RAVIZ_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${RAVIZ_ICON_SVG}
                       DEPENDS ${RAVIZ_ICON_SVG}
                       VERBATIM)
    list(APPEND pngs ${png})
endforeach()
# For the folders other than the first: their targets wait for this one.
add_custom_target(raviz_icon_pngs DEPENDS ${pngs})
