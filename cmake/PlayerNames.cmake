# The authoring tool that appends footballers' names to the "Words" resource
# (see tools/add_player_names.cpp). It is run by hand, never by the build;
# the test "tools.player_names" checks that the shipped resource already
# holds everything the tool would append.

add_executable(footquiz_add_player_names ${CMAKE_SOURCE_DIR}/tools/add_player_names.cpp)
target_link_libraries(footquiz_add_player_names PRIVATE footquiz_core)

set(FOOTQUIZ_PLAYERS_CSV ${CMAKE_SOURCE_DIR}/data/reference/players.csv)
set(FOOTQUIZ_EXTRA_NAMES ${CMAKE_SOURCE_DIR}/data/extra-player-names.txt)

if(EXISTS ${FOOTQUIZ_PLAYERS_CSV})
    add_test(NAME tools.player_names
        COMMAND footquiz_add_player_names --check ${FOOTQUIZ_PLAYERS_CSV} ${FOOTQUIZ_EXTRA_NAMES}
            ${CMAKE_SOURCE_DIR}/assets/text/Words.txt)
else()
    message(STATUS "${FOOTQUIZ_PLAYERS_CSV} not found: the Words names check is not run")
endif()
