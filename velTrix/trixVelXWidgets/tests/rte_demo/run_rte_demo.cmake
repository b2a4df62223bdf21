# cmake -DDEMO=<rte_demo> -DFIXTURE=<project.rte.xml> -DWORK=<folder> -DEXPECT=pass|fail
#       -DLOG_END=<text the run log ends with> [-DERROR_HAS=<text the error log holds>] -P run_rte_demo.cmake
# Runs one automatic release test of the demo program in a fresh RTE tree below WORK and checks its exit status,
# its run log and its error log (present exactly when EXPECT is fail).
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK})
set(rte ${WORK}/RTE)
file(MAKE_DIRECTORY ${rte}/sub ${rte}/output ${WORK}/config)
file(COPY_FILE ${FIXTURE} ${rte}/sub/t.rte.xml)
file(WRITE ${rte}/params.xml
    "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<AiRTEParams TimerMilliSec='10'>\r\n"
    "    <RtePath PathName='${rte}'/>\r\n</AiRTEParams>")

set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
# No session bus: its address names a socket that is not there, so nothing autolaunches one through X that would
# outlive the program and keep ctest waiting.
set(ENV{DBUS_SESSION_BUS_ADDRESS} unix:path=${WORK}/no-session-bus)
set(ENV{NO_AT_BRIDGE} 1)
set(ENV{GSETTINGS_BACKEND} memory)
execute_process(COMMAND ${DEMO} -rte sub/t.rte.xml params.xml WORKING_DIRECTORY ${rte}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message(STATUS "rte_demo exit status: ${status}\nstdout: ${out}\nstderr: ${err}")

set(runLog ${rte}/output/sub_t.txt)
set(errorLog ${rte}/output/ERROR_sub_t.txt)
if(NOT EXISTS ${runLog})
    message(FATAL_ERROR "no run log ${runLog}")
endif()
file(READ ${runLog} log)
message(STATUS "run log:\n${log}")
string(REPLACE "|" "\n" LOG_END "${LOG_END}")
string(LENGTH "${log}" logLength)
string(LENGTH "${LOG_END}" endLength)
math(EXPR from "${logLength} - ${endLength}")
if(from LESS 0)
    set(from 0)
endif()
string(SUBSTRING "${log}" ${from} -1 logEnd)
if(NOT logEnd STREQUAL LOG_END)
    message(FATAL_ERROR "the run log does not end with:\n${LOG_END}")
endif()

if(EXPECT STREQUAL "pass")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "exit status ${status}, expected 0")
    endif()
    if(EXISTS ${errorLog})
        message(FATAL_ERROR "a clean run wrote an error log")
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
