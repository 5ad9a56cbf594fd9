# The targets "format" (lays every C++ source out by the root .clang-format, in place) and
# "format-check" (lists the sources whose layout differs, and fails if there is one), when
# clang-format is found. Both run scripts/format-sources.
find_program(KOVREX_CLANG_FORMAT NAMES clang-format clang-format-14 DOC "clang-format for the format targets")
if(KOVREX_CLANG_FORMAT AND CMAKE_HOST_UNIX)
    add_custom_target(format
        COMMAND ${CMAKE_COMMAND} -E env "CLANG_FORMAT=${KOVREX_CLANG_FORMAT}"
            "${PROJECT_SOURCE_DIR}/scripts/format-sources" fix
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" USES_TERMINAL VERBATIM)
    add_custom_target(format-check
        COMMAND ${CMAKE_COMMAND} -E env "CLANG_FORMAT=${KOVREX_CLANG_FORMAT}"
            "${PROJECT_SOURCE_DIR}/scripts/format-sources" check
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" USES_TERMINAL VERBATIM)
endif()
