# Cross build: the real 32-bit velbrook.asi.
enable_language(RC)
configure_file(src/velbrook.rc.in ${CMAKE_BINARY_DIR}/generated/velbrook.rc @ONLY)

# Loaded with LoadLibrary, never linked against: a module, with no import library beside it.
add_library(velbrook MODULE ${VELBROOK_SOURCES} src/velbrook.def ${CMAKE_BINARY_DIR}/generated/velbrook.rc)
target_include_directories(velbrook PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(velbrook PRIVATE velbrook_warnings)
set_target_properties(velbrook PROPERTIES PREFIX "" SUFFIX ".asi" OUTPUT_NAME velbrook)
# Self-contained: no MinGW runtime DLL beside the game. The map shows which DllMain was linked.
target_link_options(velbrook PRIVATE -static -static-libgcc -static-libstdc++ -s
    -Wl,-Map=${CMAKE_BINARY_DIR}/velbrook.map)

# The release zip: the plugin, its commented settings and the install text; nothing else.
install(TARGETS velbrook LIBRARY DESTINATION .)
install(FILES examples/velbrook.ini docs/INSTALL.txt DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME velbrook-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

if(BUILD_TESTING)
    add_subdirectory(tools/standin)
    add_subdirectory(tests/binary)
endif()
