# Turns data files into C++ constants so that nothing is read from data/ at run time.
#
# embed_text(TARGET target NAMESPACE ns HEADER name.h FILES sym1=path1 sym2=path2 ...)
# generates name.h with `extern const std::string_view sym;` and a .cpp holding the bytes,
# and adds the .cpp to the target. Binary files (pictures) are embedded the same way.

function(embed_text)
    cmake_parse_arguments(ET "" "TARGET;NAMESPACE;HEADER" "FILES" ${ARGN})
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/embedded")
    get_filename_component(stem "${ET_HEADER}" NAME_WE)
    set(header "${out_dir}/${ET_HEADER}")
    set(source "${out_dir}/${stem}.cpp")
    set(inputs "")
    set(pairs "")
    foreach(pair IN LISTS ET_FILES)
        string(REPLACE "=" ";" parts "${pair}")
        list(GET parts 1 path)
        get_filename_component(abs "${path}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
        list(APPEND inputs "${abs}")
        list(GET parts 0 sym)
        list(APPEND pairs "${sym}=${abs}")
    endforeach()
    add_custom_command(
        OUTPUT "${header}" "${source}"
        COMMAND ${CMAKE_COMMAND} -DOUT_HEADER=${header} -DOUT_SOURCE=${source}
                -DNAMESPACE=${ET_NAMESPACE} -DHEADER_NAME=${ET_HEADER} "-DPAIRS=${pairs}"
                -P "${CMAKE_SOURCE_DIR}/cmake/EmbedTextScript.cmake"
        DEPENDS ${inputs} "${CMAKE_SOURCE_DIR}/cmake/EmbedTextScript.cmake"
        COMMENT "Embedding ${ET_HEADER}"
        VERBATIM)
    target_sources(${ET_TARGET} PRIVATE "${header}" "${source}")
    target_include_directories(${ET_TARGET} PUBLIC "${out_dir}")
endfunction()
