# cmake -DMAP=<file> -P CheckViewLinks.cmake
# No program links another program's view code: what views several programs show lives in the base library. MAP has
# one line per fact:
#   program <target> <program>   a target built in the program's folder
#   views <library> <program>    a library with sources in the program's views/ folder
#   lib <target> <library>,...   the libraries it links, directly or through others
# Fails, naming each target and library, when a target of one program links a views library of another.

cmake_minimum_required(VERSION 3.20)

if(NOT MAP)
    message(FATAL_ERROR "usage: cmake -DMAP=<file> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(targets "")
file(STRINGS ${MAP} facts)
foreach(fact ${facts})
    string(REPLACE " " ";" fact "${fact}")
    list(LENGTH fact count)
    if(count LESS 3)
        continue()
    endif()
    list(GET fact 0 kind)
    list(GET fact 1 name)
    list(GET fact 2 value)
    if(kind STREQUAL "program")
        set(program_${name} ${value})
        list(APPEND targets ${name})
    elseif(kind STREQUAL "views")
        set(views_${name} ${value})
    elseif(kind STREQUAL "lib")
        string(REPLACE "," ";" links_${name} "${value}")
    endif()
endforeach()

set(faults "")
list(SORT targets)
foreach(target ${targets})
    foreach(lib ${links_${target}})
        if(DEFINED views_${lib} AND NOT views_${lib} STREQUAL program_${target})
            string(APPEND faults "  ${target} (${program_${target}}) links ${lib}, view code of ${views_${lib}}\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "A program links another program's view code (move what both show into the base library):\n"
        "${faults}")
endif()
