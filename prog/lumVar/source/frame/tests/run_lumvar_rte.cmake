# cmake -DPROGRAM=<lumVar> -DSAMPLE=<project file> -DFIXTURE=<test.rte.xml> -DWORK=<folder> -DEXPECT=pass|fail
#       [-DERROR_HAS=<text>] -P run_lumvar_rte.cmake
# Runs lumVar in an automatic release test below WORK/RTE: the test opens a project through "OpenProj" (the sample
# is copied beside it as sub/sample.lvb), the engine ends the run with "QuitMainFrame". A passing run exits with
# status 0 and writes no error log; a failing one exits with another status and its error log holds ERROR_HAS.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK})
set(rte ${WORK}/RTE)
file(MAKE_DIRECTORY ${rte}/sub ${rte}/output ${WORK}/config)
file(COPY_FILE ${FIXTURE} ${rte}/sub/t.rte.xml)
file(COPY_FILE ${SAMPLE} ${rte}/sub/sample.lvb)
file(WRITE ${rte}/params.xml
    "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<AiRTEParams TimerMilliSec='10'>\r\n"
    "    <RtePath PathName='${rte}'/>\r\n</AiRTEParams>")

set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
execute_process(COMMAND ${PROGRAM} -rte sub/t.rte.xml params.xml WORKING_DIRECTORY ${rte}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
message(STATUS "lumVar exit status: ${status}\nstdout: ${out}\nstderr: ${err}")

set(runLog ${rte}/output/sub_t.txt)
set(errorLog ${rte}/output/ERROR_sub_t.txt)
if(NOT EXISTS ${runLog})
    message(FATAL_ERROR "no run log ${runLog}")
endif()
file(READ ${runLog} log)
message(STATUS "run log:\n${log}")
if(EXPECT STREQUAL "pass")
    if(EXISTS ${errorLog})
        file(READ ${errorLog} errors)
        message(FATAL_ERROR "the run wrote an error log:\n${errors}")
    endif()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "exit status ${status}, expected 0")
    endif()
else()
    if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$")
        message(FATAL_ERROR "exit status '${status}', expected a failure status")
    endif()
    if(NOT EXISTS ${errorLog})
        message(FATAL_ERROR "no error log ${errorLog}")
    endif()
    file(READ ${errorLog} errors)
    message(STATUS "error log:\n${errors}")
    string(FIND "${errors}" "${ERROR_HAS}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the error log lacks: ${ERROR_HAS}")
    endif()
endif()
