# Build settings shared by every library, program, test, benchmark and fuzz target of the suite.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()

# lld links the large sanitized test programs in a third of the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VT_HAVE_LLD)
if(VT_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

if(VT_SANITIZE)
    # Stop at the first error, undefined behaviour included.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(VT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VT_FUZZ needs clang")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# vt_add_test_program(<name> LABEL unit|gui SOURCES ... LIBS ...)
# One GoogleTest program per library or program, registered with ctest under its label.
function(vt_add_test_program name)
    if(VT_FUZZ)
        return()
    endif()
    cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL}
        ENVIRONMENT "VT_TESTDATA=${PROJECT_SOURCE_DIR}/testdata")
endfunction()

# vt_add_fuzz_target(<name> SOURCES ... LIBS ...)
function(vt_add_fuzz_target name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# vt_add_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program; tools/bench.sh runs every one of them.
# With VT_BENCH_COMPILE_ONLY (the test build of CI) only the benchmark's own sources are compiled, without sanitizers
# or debug information and never linked: they keep compiling at a fraction of the cost; the hooks they share with the
# tests are compiled there.
function(vt_add_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    if(VT_BENCH_COMPILE_ONLY)
        set(own "")
        foreach(source ${B_SOURCES})
            get_filename_component(folder ${source} DIRECTORY)
            if(folder STREQUAL "")
                list(APPEND own ${source})
            endif()
        endforeach()
        add_library(${name} OBJECT ${own})
        target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
        target_compile_options(${name} PRIVATE -fno-sanitize=all -g0)
        set_property(GLOBAL APPEND PROPERTY VT_BENCH_TARGETS ${name})
        return()
    endif()
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    set_property(GLOBAL APPEND PROPERTY VT_BENCH_TARGETS ${name})
endfunction()
