# cmake -DPROGRAM=<lumVar> -DSAMPLE=<project file> -DFIXTURE=<test.rte.xml> -DWORK=<folder> -P run_lumvar_rte.cmake
# Runs lumVar in an automatic release test below WORK/RTE: the test opens the project copied beside it through
# "OpenProj", the engine ends the run with "QuitMainFrame", and lumVar must exit with status 0 and no error log.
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
if(EXISTS ${errorLog})
    file(READ ${errorLog} errors)
    message(FATAL_ERROR "the run wrote an error log:\n${errors}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
