# Settings of the web build (emcmake): the layers compile for WebAssembly, with fmt and
# fast_float in place of the floating-point conversions that Emscripten's library lacks.
set(POWERMIX_GUI OFF CACHE BOOL "" FORCE)
add_compile_definitions(POWERMIX_PORTABLE_NUMBERS)
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The header-only libraries come from the host's Debian packages; only their folders are put
# on the include path, never the host's whole /usr/include.
set(web_host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${web_host_include}")
foreach(dir fmt fast_float nlohmann)
    if(NOT EXISTS "/usr/include/${dir}")
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh --web")
    endif()
    file(CREATE_LINK "/usr/include/${dir}" "${web_host_include}/${dir}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${web_host_include}")
