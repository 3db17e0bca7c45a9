# Native build: the plugin's code as a library, linked with the Win32 stand-in for the unit tests.
add_library(velbrook_core STATIC ${VELBROOK_SOURCES})
target_include_directories(velbrook_core PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(velbrook_core PUBLIC velbrook_warnings)

# The checker's analysis, without its Windows front end; the shared sources come from velbrook_core.
add_library(velbrook_check_core STATIC ${VELBROOK_CHECK_CORE_SOURCES})
target_link_libraries(velbrook_check_core PUBLIC velbrook_core)

if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    add_subdirectory(tests/unit)
    add_subdirectory(tests/e2e)
    add_subdirectory(bench)
endif()

# Fuzz targets, for the fuzz preset (clang with libFuzzer and the sanitizers).
option(VELBROOK_FUZZ "Build the fuzz targets (needs clang)" OFF)
if(VELBROOK_FUZZ)
    add_subdirectory(fuzz)
endif()
