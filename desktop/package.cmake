# The Debian package veltrix-suite, built by CPack's DEB generator (tools/build-deb.sh): everything the install rules
# put below /usr, with the package's dependencies computed from the programs' shared libraries (dpkg-shlibdeps).
# The version and the maintainer come from debian/changelog's latest entry.

file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog vt_changelog)
list(GET vt_changelog 0 vt_head)
if(NOT vt_head MATCHES "^veltrix-suite \\(([^)]+)\\)")
    message(FATAL_ERROR "desktop/debian/changelog: the first line names no version of veltrix-suite")
endif()
set(vt_version ${CMAKE_MATCH_1})
foreach(line ${vt_changelog})
    if(line MATCHES "^ -- (.+ <[^>]+>)  ")
        set(vt_maintainer ${CMAKE_MATCH_1})
        break()
    endif()
endforeach()

# A native package keeps its changelog as changelog.gz, compressed as Debian wants it: at most, without a time stamp.
set(vt_changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog
    OUTPUT_FILE ${vt_changelog_gz} RESULT_VARIABLE vt_gzip)
if(NOT vt_gzip EQUAL 0)
    message(FATAL_ERROR "gzip of desktop/debian/changelog failed")
endif()
install(FILES ${vt_changelog_gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veltrix-suite)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrix-suite)
set(CPACK_PACKAGE_VERSION ${vt_version})
set(CPACK_PACKAGE_VENDOR Tazu)
set(CPACK_PACKAGE_CONTACT ${vt_maintainer})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${vt_maintainer})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The manuals open in the desktop's default application.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "geometry of precast segmental concrete bridges")
# The summary comes first by itself; CPack makes the lines below the package's long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Four desktop programs, exchanging data as files: tirNak designs the
geometry (axes, cross sections, segments, bridges, tendons) and writes
transfer files; lumVar controls the geometry in the casting yard (moulds,
setting out, surveys, best fit, casting reports); hastRove controls the
assembly on site (stages, best fit, shims); minTorp checks the casting data
afterwards.")
include(CPack)
