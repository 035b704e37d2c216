# Debian's hardening flags (dpkg-buildflags, everything on) for every optimised build, since the
# package is made from the normal build: fortified C library calls, stack protector, read-only
# relocations bound at start. The build type keeps choosing optimisation and debug
# information, and source paths stay as they are for the debugger. Debug builds go without:
# the fortified calls need the optimiser, and the sanitizers bring their own checks.
option(RAVIZ_HARDENING "Build optimised targets with Debian's hardening flags" ON)
set(RAVIZ_HARDENING_ACTIVE OFF)
# The flags are the Debian host's: a cross build for another system does without.
if(RAVIZ_HARDENING AND NOT RAVIZ_SANITIZE AND NOT RAVIZ_FUZZ AND NOT CMAKE_CROSSCOMPILING
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    find_program(RAVIZ_DPKG_BUILDFLAGS dpkg-buildflags)
    if(RAVIZ_DPKG_BUILDFLAGS)
        set(RAVIZ_HARDENING_ACTIVE ON)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                        ${RAVIZ_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(FILTER flags EXCLUDE REGEX "^-O|^-g$|^-ffile-prefix-map=")
            if(kind STREQUAL "LDFLAGS")
                add_link_options(${flags})
            else()
                add_compile_options(${flags})
            endif()
            message(STATUS "Hardening ${kind}: ${flags}")
        endforeach()
    endif()
endif()
