# Cross build: the real 32-bit velbrook.asi.
enable_language(RC)

# One version resource for each shipped file, from the same template.
function(velbrook_version_resource output file filetype description extra)
    set(VELBROOK_RC_FILE ${file})
    set(VELBROOK_RC_INTERNAL ${output})
    set(VELBROOK_RC_FILETYPE ${filetype})
    set(VELBROOK_RC_DESCRIPTION ${description})
    set(VELBROOK_RC_EXTRA "${extra}")
    configure_file(src/velbrook.rc.in ${CMAKE_BINARY_DIR}/generated/${output}.rc @ONLY)
endfunction()
velbrook_version_resource(velbrook velbrook.asi VFT_DLL "${PROJECT_DESCRIPTION}" "")
# The manifest asks for no elevation: the checker runs with the user's own rights, and sees no virtualized files.
configure_file(src/check/velbrook-check.manifest.in ${CMAKE_BINARY_DIR}/generated/velbrook-check.manifest @ONLY)
velbrook_version_resource(velbrook-check velbrook-check.exe VFT_APP "Settings checker for velbrook.asi"
    "1 24 \"${CMAKE_BINARY_DIR}/generated/velbrook-check.manifest\"")

# The same commit gives the same bytes from any checkout and build folder: no time stamp, no path.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
add_link_options(-Wl,--no-insert-timestamp)

# Loaded with LoadLibrary, never linked against: a module, with no import library beside it.
add_library(velbrook MODULE ${VELBROOK_SOURCES} src/velbrook.def ${CMAKE_BINARY_DIR}/generated/velbrook.rc)
target_include_directories(velbrook PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(velbrook PRIVATE velbrook_warnings)
# Nothing in the plugin throws or allocates, and the build keeps it so: without the C++ exception
# runtime (its unwinder, its terminate report and demangler) the plugin is a fraction of the size.
target_compile_options(velbrook PRIVATE -fno-exceptions -fno-rtti)
set_target_properties(velbrook PROPERTIES PREFIX "" SUFFIX ".asi" OUTPUT_NAME velbrook)
# Self-contained: no MinGW runtime DLL beside the game (-static takes libgcc and libstdc++ in too).
# The map shows which DllMain was linked, and what else.
target_link_options(velbrook PRIVATE -static -s -Wl,-Map=${CMAKE_BINARY_DIR}/velbrook.map)

# The settings checker: a self-contained console program beside the plugin. All of its code but the read-back
# of --set-keys is an object library, which a stand-in checker of the tests links with a read-back that
# differs (tools/standin); the checker itself links the real one.
add_library(velbrook_check_code OBJECT ${VELBROOK_CHECK_SOURCES} src/check/win32/main.cpp src/check/win32/console.cpp
    src/check/win32/files.cpp src/check/win32/facts.cpp src/check/win32/running.cpp src/check/win32/set_keys.cpp
    src/check/win32/wide_text.cpp src/check/win32/keyboard.cpp src/check/win32/terminate.cpp
    ${CMAKE_BINARY_DIR}/generated/velbrook-check.rc)
target_include_directories(velbrook_check_code PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(velbrook_check_code PUBLIC velbrook_warnings version shell32 ole32 uuid)
# Built for size, with what nothing calls left out: it runs once and briefly, and a smaller download is
# worth more than its speed. It catches no exception: one that the runtime throws (out of memory, say) finds
# no handler in code built without exceptions and goes to std::terminate, whose handler says so in one
# line; so that code carries no cleanups.
target_compile_options(velbrook_check_code PUBLIC -Os -fno-exceptions -ffunction-sections -fdata-sections)
set_source_files_properties(src/check/win32/terminate.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
add_executable(velbrook-check src/check/win32/read_back.cpp)
target_link_libraries(velbrook-check PRIVATE velbrook_check_code)
target_link_options(velbrook-check PRIVATE -municode -static -s -Wl,--gc-sections -Wl,-Map=${CMAKE_BINARY_DIR}/velbrook-check.map)

# The release zip: the plugin, the checker, the commented settings and the install text; nothing else.
install(TARGETS velbrook LIBRARY DESTINATION .)
install(TARGETS velbrook-check RUNTIME DESTINATION .)
# Text files get Windows line ends, which every Notepad shows right; the install text gets the version.
configure_file(examples/velbrook.ini ${CMAKE_BINARY_DIR}/package-text/velbrook.ini @ONLY NEWLINE_STYLE CRLF)
configure_file(docs/INSTALL.txt ${CMAKE_BINARY_DIR}/package-text/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${CMAKE_BINARY_DIR}/package-text/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package-text/velbrook.ini ${CMAKE_BINARY_DIR}/package-text/INSTALL.txt
    ${CMAKE_BINARY_DIR}/package-text/LICENSE.txt DESTINATION .)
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
