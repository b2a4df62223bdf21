# cmake -DROOT=<dir> -DMAP=<file> [-DSTAMP=<file>] -P CheckLibraryIncludes.cmake
# The libraries under ROOT include each other's headers only in the order they link. MAP has one line per fact:
#   file <path from ROOT> <library>    the library that owns the file
#   lib <library> <library>,...         the libraries it links, directly or through others
#   dir <path from ROOT>                a folder the libraries' headers are included from
# Every include of an owned file is resolved as the compiler resolves it (a quoted one from the including file's
# folder first, then from each folder); a header outside ROOT is another library's. Fails when a file includes a
# header of a library its own does not link, or a header that no library owns. Writes STAMP on success.

cmake_minimum_required(VERSION 3.20)

if(NOT ROOT OR NOT MAP)
    message(FATAL_ERROR "usage: cmake -DROOT=<dir> -DMAP=<file> [-DSTAMP=<file>] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(owned "")
set(folders "")
file(STRINGS ${MAP} facts)
foreach(fact ${facts})
    string(REPLACE " " ";" fact "${fact}")
    list(GET fact 0 kind)
    list(GET fact 1 name)
    if(kind STREQUAL "file")
        list(GET fact 2 library)
        set(owner_${name} ${library})
        list(APPEND owned ${name})
    elseif(kind STREQUAL "lib")
        set(links_${name} "")
        list(LENGTH fact count)
        if(count GREATER 2)
            list(GET fact 2 links)
            string(REPLACE "," ";" links_${name} "${links}")
        endif()
    elseif(kind STREQUAL "dir")
        list(APPEND folders ${name})
    endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/IncludeScan.cmake)
set(search "")
foreach(path ${folders})
    list(APPEND search ${ROOT}/${path})
endforeach()

set(faults "")
list(SORT owned)
foreach(file ${owned})
    set(own ${owner_${file}})
    get_filename_component(folder ${ROOT}/${file} DIRECTORY)
    vt_file_includes(${ROOT}/${file} entries)
    foreach(entry ${entries})
        string(REGEX REPLACE "^.\\|" "" included "${entry}")
        vt_resolve_include(${ROOT} ${folder} "${entry}" path ${search})
        if(NOT path)
            continue() # a header of another library or of the system
        endif()
        if(NOT DEFINED owner_${path})
            string(APPEND faults "  ${file} (${own}) includes ${included}, which belongs to no library\n")
        elseif(NOT owner_${path} STREQUAL own AND NOT owner_${path} IN_LIST links_${own})
            string(APPEND faults
                "  ${file} (${own}) includes ${included} of ${owner_${path}}, which ${own} does not link\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the link order of the libraries under ${ROOT}:\n${faults}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
message(STATUS "Libraries include in their link order: ${ROOT}")
