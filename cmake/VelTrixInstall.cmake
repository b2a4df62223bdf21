# `cmake --install <build> [--prefix P]`: the programs to bin/, the suite's shared data to share/veltrix-suite/.
# Each program's build file installs its executable; this file installs the data they share.
include(GNUInstallDirs)

set(VT_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/veltrix-suite)
# A program finds its data relative to its own folder: only the step from bin/ to the data folder is compiled in
# (velTrix/core/ai_datadir.cpp), never an absolute path, so an install under any prefix finds its own data.
file(RELATIVE_PATH VT_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/veltrix-suite)

# The README (what hastRove's Help > Homepage opens) and hastRove's manual with its help keys.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${VT_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/hastRove-manual.html ${PROJECT_SOURCE_DIR}/doc/hastRoveHelpKeys.xml
    DESTINATION ${VT_INSTALL_DATADIR}/doc)

# The sample projects in the layout of testdata/, each with the files it names: lumVar's project its casting yard
# and transfer file, minTorp's its dump file.
foreach(sample
        tirnak/sample.tnb
        lumvar/sample.lvb lumvar/sample.cyx transfer/small-bridge.xtb
        hastrove/small-bridge.hrb
        dump/dumps.xml)
    get_filename_component(folder ${sample} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/testdata/${sample} DESTINATION ${VT_INSTALL_DATADIR}/samples/${folder})
endforeach()
# minTorp's sample names its dump from the repository root, where run.sh starts the program; the installed copy
# names it from its own folder, where minTorp looks when started elsewhere (from the desktop, in the home folder).
set(mintorp_sample ${PROJECT_SOURCE_DIR}/testdata/mintorp/sample.l2c)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mintorp_sample})
file(READ ${mintorp_sample} text)
string(REPLACE "'testdata/dump/dumps.xml'" "'../dump/dumps.xml'" installed "${text}")
if(installed STREQUAL text)
    message(FATAL_ERROR "${mintorp_sample} no longer names testdata/dump/dumps.xml: adapt the installed copy")
endif()
# file(READ) drops the carriage returns of the project writer's line ends: they are written back.
string(ASCII 13 cr)
string(REPLACE "\n" "${cr}\n" installed "${installed}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/install/mintorp/sample.l2c "${installed}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/install/mintorp/sample.l2c DESTINATION ${VT_INSTALL_DATADIR}/samples/mintorp)
