# The assets folder is copied next to the executables on every build, so the
# game and the tests find it where an installed game would have it.
add_custom_target(footquiz_assets ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets
    COMMENT "Copying assets")

include(${CMAKE_SOURCE_DIR}/cmake/PlayerDatabase.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/cmake/Locales.cmake)
