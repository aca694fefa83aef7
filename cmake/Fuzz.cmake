# Fuzz targets: one per file in tests/fuzz/. With FOOTQUIZ_FUZZ (the `fuzz`
# preset, clang) each is a libFuzzer binary fuzz_<name>; in every other build
# each is a replay binary run by ctest over its seed corpus
# tests/fuzz/corpus/<name>/, so every seed stays a regression test.
file(GLOB FOOTQUIZ_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
add_custom_target(fuzzers)
foreach(source ${FOOTQUIZ_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    if(FOOTQUIZ_FUZZ)
        add_executable(fuzz_${name} ${source})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(fuzz_${name} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/support/ReplayMain.cpp)
        add_test(NAME fuzz.${name} COMMAND fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    endif()
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(fuzz_${name} PRIVATE footquiz_core)
    target_compile_definitions(fuzz_${name} PRIVATE FOOTQUIZ_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(TARGET footquiz_assets)
        add_dependencies(fuzz_${name} footquiz_assets)
    endif()
    add_dependencies(fuzzers fuzz_${name})
endforeach()
