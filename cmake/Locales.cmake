# Every caption catalogue assets/locale/<code>.po is checked and compiled to
# <code>.mo next to the copied assets (the game reads only the .mo files).
# A catalogue that msgfmt --check refuses fails the build.
find_program(FOOTQUIZ_MSGFMT msgfmt REQUIRED)
file(GLOB FOOTQUIZ_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/locale/*.po)
set(FOOTQUIZ_MO_FILES)
foreach(po ${FOOTQUIZ_PO_FILES})
    get_filename_component(code ${po} NAME_WE)
    set(mo ${CMAKE_BINARY_DIR}/assets/locale/${code}.mo)
    add_custom_command(OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/locale
        COMMAND ${FOOTQUIZ_MSGFMT} --check -o ${mo} ${po}
        DEPENDS ${po}
        COMMENT "Checking and compiling the ${code} captions")
    list(APPEND FOOTQUIZ_MO_FILES ${mo})
endforeach()
add_custom_target(footquiz_locales ALL DEPENDS ${FOOTQUIZ_MO_FILES})
add_dependencies(footquiz_locales footquiz_assets)
add_dependencies(footquiz_core footquiz_locales)
