# Run by CPack on the staged files before it packs them: strips every program and module as Debian's own
# packages are stripped (debugging symbols, the compiler's notes and comments), which lintian checks for.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded "${file}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
