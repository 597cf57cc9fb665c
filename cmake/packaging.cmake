# Installation (GNUInstallDirs) and the Debian package (cpack -G DEB).
#
# An installed tree works wherever it is moved: the program looks for its
# chart picture file in ../share/velmora beside its own folder.

include(GNUInstallDirs)

install(TARGETS velmora velmora-print-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELMORA_DATA_DIR}/kvx.pic DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)

# Manual pages, compressed as Debian keeps them.
set(velmora_manual_pages velmora.1 velmora-print-view.1)
set(velmora_compressed_pages)
foreach(page ${velmora_manual_pages})
    set(compressed ${VELMORA_GENERATED_DIR}/${page}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/data/${page} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/data/${page}
        COMMENT "Compressing the manual page ${page}")
    list(APPEND velmora_compressed_pages ${compressed})
endforeach()
# Debian wants a change log beside the copyright; the project's history is
# its git log, so the package carries a short one of its own.
set(velmora_changelog ${VELMORA_GENERATED_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${velmora_changelog}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/data/changelog > ${velmora_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog
    COMMENT "Compressing the change log")
add_custom_target(velmora_install_files ALL DEPENDS ${velmora_compressed_pages} ${velmora_changelog})
install(FILES ${velmora_compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES data/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/velmora-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME velmora.xml)
install(FILES data/velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${VELMORA_GENERATED_DIR}/velmora.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${velmora_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(VELMORA_MAINTAINER "VELMORA developers <developers@velmora.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VELMORA developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "impedance matching networks on the Smith chart")
set(CPACK_PACKAGE_DESCRIPTION
    "VELMORA designs and tunes radio-frequency impedance-matching networks on a
Smith chart. Given Z0, the design frequency and the load, a cascade of up to
eight elements (series and shunt R+jX, inductors, capacitors, lossy
transmission lines and open or shorted stubs) is built and tuned with single
keystrokes while the trajectory moves on the chart. A cursor readout, a
frequency sweep, a Monte Carlo tolerance run, a schematic, network files,
printer hardcopies and a complex calculator come with it; velmora-print-view
renders captured printer streams as PNG or PDF pages.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELMORA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window host loads SDL's library itself when a window opens
# (src/platform/sdl/sdl_library.h), so dpkg-shlibdeps, which reads what the
# program is linked with, does not see it: the dependency is named here, with
# the version whose functions the host calls (2.0.12, as in the library's
# symbols file), and the computed ones are added to it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12)")
include(CPack)
