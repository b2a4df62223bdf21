# The include checks' reading of sources (for scripts run with cmake -P): which files a source includes, resolved
# as the compiler resolves them.

# vt_file_includes(<file> <out>): the includes of <file> in order, each as "<delimiter>|<name>" with the delimiter "
# or <.
function(vt_file_includes file out)
    set(result "")
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${lines})
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
            list(APPEND result "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
        endif() # else the rest of a line after a semicolon
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# vt_resolve_include(<root> <folder> <entry> <out> <search folder>...): the path from <root> of the file that an
# entry of vt_file_includes names: a quoted one from the including file's <folder> first, then, like one in angle
# brackets, from each search folder; a path with "../" is followed. Empty when the file lies outside <root> or is
# not found.
function(vt_resolve_include root folder entry out)
    set(${out} "" PARENT_SCOPE)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} delimiter)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 included)
    set(candidates "")
    if(delimiter STREQUAL "\"")
        list(APPEND candidates ${folder}/${included})
    endif()
    foreach(search ${ARGN})
        list(APPEND candidates ${search}/${included})
    endforeach()
    foreach(candidate ${candidates})
        if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
            cmake_path(NORMAL_PATH candidate)
            file(RELATIVE_PATH path ${root} ${candidate})
            if(NOT path MATCHES "^\\.\\./")
                set(${out} ${path} PARENT_SCOPE)
            endif()
            return()
        endif()
    endforeach()
endfunction()
