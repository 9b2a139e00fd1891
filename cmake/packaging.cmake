# Packaging: `cpack --config BUILD/CPackConfig.cmake` makes a Debian package of what
# `cmake --install` installs (the programs, the target names and the examples).
set(CPACK_PACKAGE_NAME tavi-toolchain)
set(CPACK_PACKAGE_VERSION 2.06)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ARM7TDMI macro assembler (pktasm) and compiler driver (hcdrv)")
set(CPACK_PACKAGE_CONTACT "TAVI toolchain developers")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
