# kovrex_embed_version(<target> <description>)
#
# Embeds a VS_VERSIONINFO block, made by kovrex_versiongen from a version description, in <target>:
# on Windows as an RT_VERSION resource (a generated .rc), elsewhere in an ELF section named
# ".versioninfo" (a generated source file holding the block as data).
#
# A version description is a text file (UTF-8) of "Key = Value" lines; "#" starts a comment line.
#   translation = 0416 04E4          language and code page pairs of VarFileInfo\Translation,
#                                    several separated by ","; default 0416 04E4
#   stringtable = 041604E4           the key the string table is filed under (default: the first
#                                    translation); "none" leaves StringFileInfo out
#   fixedversion = 3,0,0,2           the four numbers of the fixed part (default: read from FileVersion)
#   notranslation = 1                leaves VarFileInfo out
# Every other key is a value of the string table, in the order written (CompanyName, FileVersion,
# LegalCopyright, ...). An empty value is kept as an empty text. Generator expressions in the
# description are evaluated first (for instance OriginalFileName = $<TARGET_FILE_NAME:kovrex>).
function(kovrex_embed_version target description)
    get_filename_component(_src "${description}" ABSOLUTE)
    set(_out "${CMAKE_CURRENT_BINARY_DIR}/${target}_versioninfo")
    set(_desc "${_out}.version")
    file(GENERATE OUTPUT "${_desc}" INPUT "${_src}")
    if(WIN32)
        add_custom_command(OUTPUT "${_out}.rc"
            COMMAND kovrex_versiongen "${_desc}" --rc "${_out}.rc"
            DEPENDS kovrex_versiongen "${_desc}" VERBATIM)
        target_sources(${target} PRIVATE "${_out}.rc")
    else()
        add_custom_command(OUTPUT "${_out}.cpp"
            COMMAND kovrex_versiongen "${_desc}" --cpp "${_out}.cpp"
            DEPENDS kovrex_versiongen "${_desc}" VERBATIM)
        target_sources(${target} PRIVATE "${_out}.cpp")
    endif()
endfunction()

# kovrex_version_block(<output.bin> <description>): only the raw block, for tests.
function(kovrex_version_block output description)
    get_filename_component(_desc "${description}" ABSOLUTE)
    add_custom_command(OUTPUT "${output}"
        COMMAND kovrex_versiongen "${_desc}" --block "${output}"
        DEPENDS kovrex_versiongen "${_desc}" VERBATIM)
endfunction()
