# cmake -DROOT=<dir> -DMAP=<file> [-DSTAMP=<file>] -P CheckLibraryIncludes.cmake
# The libraries under ROOT include each other's headers only in the order they link. MAP has one line per fact:
#   file <path from ROOT> <library>    the library that owns the file
#   folder <path from ROOT> <library>  a folder that holds sources of the library
#   lib <library> <library>,...         the libraries it links, directly or through others
#   dir <path from ROOT>                a folder the libraries' headers are included from
# A header that no file line names belongs to the library of the nearest folder above it (tests/ folders aside), so
# that a header without a source is checked like any other; where that folder holds several libraries, the header
# must be named. Every include of an owned file is resolved as the compiler resolves it (a quoted one from the
# including file's folder first, then from each folder); a header outside ROOT is another library's. Fails when a
# file includes a header of a library its own does not link, or a header that no library owns. Writes STAMP on
# success.

cmake_minimum_required(VERSION 3.20)

if(NOT ROOT OR NOT MAP)
    message(FATAL_ERROR "usage: cmake -DROOT=<dir> -DMAP=<file> [-DSTAMP=<file>] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(owned "")
set(folders "")
set(libraryFolders "")
file(STRINGS ${MAP} facts)
foreach(fact ${facts})
    string(REPLACE " " ";" fact "${fact}")
    list(GET fact 0 kind)
    list(GET fact 1 name)
    if(kind STREQUAL "file")
        list(GET fact 2 library)
        set(owner_${name} ${library})
        list(APPEND owned ${name})
    elseif(kind STREQUAL "folder")
        list(GET fact 2 library)
        list(APPEND libraries_${name} ${library})
        list(APPEND libraryFolders ${name})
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

# Headers named by no file line go to the library of the nearest folder above them.
list(REMOVE_DUPLICATES libraryFolders)
file(GLOB_RECURSE headers RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.inl)
list(FILTER headers EXCLUDE REGEX "(^|/)tests/")
list(SORT headers)
foreach(header ${headers})
    if(DEFINED owner_${header})
        continue()
    endif()
    get_filename_component(folder ${header} DIRECTORY)
    while(folder AND NOT folder IN_LIST libraryFolders)
        get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    if(NOT folder AND "." IN_LIST libraryFolders)
        set(folder .) # the libraries' sources lie at ROOT itself
    endif()
    if(NOT folder)
        continue() # under no library's folder: an include of it is reported as one of no library
    endif()
    set(candidates ${libraries_${folder}})
    list(REMOVE_DUPLICATES candidates)
    list(LENGTH candidates count)
    if(count EQUAL 1)
        set(owner_${header} ${candidates})
        list(APPEND owned ${header})
    else()
        list(JOIN candidates ", " names)
        string(APPEND faults "  ${header} has no source and lies in the folder of ${names}: name its library\n")
    endif()
endforeach()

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
