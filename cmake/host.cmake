# Native build. The names the plugin and the checker share, with no platform call in them.
add_library(velbrook_names STATIC ${VELBROOK_NAMES_SOURCES})
target_include_directories(velbrook_names PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(velbrook_names PUBLIC velbrook_warnings)

# The plugin's code as a library, linked with the Win32 stand-in for the unit tests.
add_library(velbrook_core STATIC ${VELBROOK_READER_SOURCES} ${VELBROOK_PLUGIN_ONLY_SOURCES})
target_link_libraries(velbrook_core PUBLIC velbrook_names)

# The checker's analysis, without its Windows front end: it needs the shared names, never the platform.
add_library(velbrook_check_core STATIC ${VELBROOK_CHECK_CORE_SOURCES})
target_link_libraries(velbrook_check_core PUBLIC velbrook_names)

if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    add_subdirectory(tests/unit)
    # Every input the fuzzers once found, replayed through each target's entry function.
    if(NOT VELBROOK_FUZZ)
        add_subdirectory(fuzz)
    endif()
    add_subdirectory(tests/e2e)
    add_subdirectory(bench)
endif()

# Fuzz targets, for the fuzz preset (clang with libFuzzer and the sanitizers).
option(VELBROOK_FUZZ "Build the fuzz targets (needs clang)" OFF)
if(VELBROOK_FUZZ)
    add_subdirectory(fuzz)
endif()
