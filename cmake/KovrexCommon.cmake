# Common compile settings, consumed by every target of the project through kovrex::common.
add_library(kovrex_common INTERFACE)
add_library(kovrex::common ALIAS kovrex_common)
target_compile_features(kovrex_common INTERFACE cxx_std_20)
if(MSVC)
    target_compile_options(kovrex_common INTERFACE /W4 /utf-8 $<$<BOOL:${KOVREX_WERROR}>:/WX>)
else()
    target_compile_options(kovrex_common INTERFACE -Wall -Wextra -Wpedantic -Wshadow
        $<$<BOOL:${KOVREX_WERROR}>:-Werror>)
endif()
# Qt code of the project spells out its conversions from 8-bit texts.
set(KOVREX_QT_DEFINES QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH QT_NO_KEYWORDS)

if(KOVREX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT KOVREX_SANITIZE)
        message(FATAL_ERROR "KOVREX_FUZZ needs Clang and KOVREX_SANITIZE=ON")
    endif()
    # Coverage for libFuzzer in every target; the fuzz targets link libFuzzer itself.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(KOVREX_SANITIZE AND NOT MSVC)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Paths of this machine handed to tests: a Windows build run under Wine sees them through drive Z:.
if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    set(KOVREX_TEST_PATH_PREFIX "Z:")
else()
    set(KOVREX_TEST_PATH_PREFIX "")
endif()

# kovrex_qt_target(<target>): the Qt conventions of the project for a target that uses Qt.
function(kovrex_qt_target target)
    target_compile_definitions(${target} PRIVATE ${KOVREX_QT_DEFINES})
    target_link_libraries(${target} PRIVATE kovrex::common)
endfunction()

# The tax authority's schemas and the real sale inputs kept beside the project (never copied in).
get_filename_component(_kovrex_reference "${CMAKE_CURRENT_LIST_DIR}/../../shared/reference" ABSOLUTE)
set(KOVREX_REFERENCE_DIR "${_kovrex_reference}" CACHE PATH "Folder of the reference material the tests read")

# kovrex_add_test(<name> SOURCES ... LIBS ... [ENV k=v ...] [LABELS ...])
# A Qt Test executable run by CTest, offscreen, linked with the shared test support (tests/support).
# The window's tests (label "ui") each get an emulated device of their own (KOVREX_SAT_ESTADO) that
# answers without its usual delays, so they can run side by side.
function(kovrex_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    target_link_libraries(${name} PRIVATE Qt6::Test kovrex::testsupport ${T_LIBS})
    kovrex_qt_target(${name})
    add_test(NAME ${name} COMMAND ${name})
    # The reference folder is named only where it exists: a test then fails when a file of it is
    # missing, and skips where there is no such folder at all.
    set(_env "QT_QPA_PLATFORM=offscreen;KOVREX_PROGRAM_DIR=${KOVREX_TEST_PATH_PREFIX}${KOVREX_PROGRAM_DIR};${T_ENV}")
    if(IS_DIRECTORY "${KOVREX_REFERENCE_DIR}")
        set(_env "KOVREX_REFERENCE_DIR=${KOVREX_TEST_PATH_PREFIX}${KOVREX_REFERENCE_DIR};${_env}")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300)
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if("ui" IN_LIST T_LABELS)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "KOVREX_SAT_LATENCIA=0" "KOVREX_SAT_ESTADO=${KOVREX_TEST_PATH_PREFIX}${CMAKE_BINARY_DIR}/tests/sat-estado/${name}")
    endif()
endfunction()

# kovrex_recording_library(<target> <folder> [VERSION <description>] [DEFINES ...]): the recording
# device library of the tests and benchmarks (tests/support/fixtures/RecordingSat.cpp) built into
# <folder>, with the version record of that description and the compile definitions given. Plain
# C++: Qt's autogen does not run on it.
function(kovrex_recording_library target folder)
    cmake_parse_arguments(R "" "VERSION" "DEFINES" ${ARGN})
    add_library(${target} SHARED "${PROJECT_SOURCE_DIR}/tests/support/fixtures/RecordingSat.cpp")
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${folder}"
        RUNTIME_OUTPUT_DIRECTORY "${folder}" CXX_VISIBILITY_PRESET hidden AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${target} PRIVATE kovrex::common)
    target_compile_definitions(${target} PRIVATE ${R_DEFINES})
    kovrex_device_library(${target})
    if(R_VERSION AND TARGET kovrex_versiongen)
        kovrex_embed_version(${target} "${R_VERSION}")
    endif()
endfunction()

# kovrex_device_library(<target>): a library that exports the device functions by their plain
# names; on 32-bit Windows the linker would otherwise decorate the stdcall names (Name@12).
function(kovrex_device_library target)
    if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT MSVC)
        target_link_options(${target} PRIVATE "LINKER:--kill-at")
    endif()
endfunction()
