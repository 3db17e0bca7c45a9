# Cross build: the real 32-bit velbrook.asi.
add_library(velbrook SHARED ${VELBROOK_SOURCES} src/velbrook.def)
target_include_directories(velbrook PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(velbrook PRIVATE velbrook_warnings)
set_target_properties(velbrook PROPERTIES PREFIX "" SUFFIX ".asi" OUTPUT_NAME velbrook)
# Self-contained: no MinGW runtime DLL beside the game. The map shows which DllMain was linked.
target_link_options(velbrook PRIVATE -static -static-libgcc -static-libstdc++ -s
    -Wl,-Map=${CMAKE_BINARY_DIR}/velbrook.map)

add_subdirectory(tools/standin)
add_subdirectory(tests/binary)
