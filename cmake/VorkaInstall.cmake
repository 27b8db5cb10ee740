# What `cmake --install` installs, in four components, and the Debian packages `cpack -G DEB` makes
# of them (one per component):
#   runtime  libvorka-estornos0      the library (libvorka_estornos.so.0 -> .so.0.1)
#   dev      libvorka-estornos-dev   the header, the .so link, the CMake package and vorka-estornos.pc
#   db       vorka-estornos-db       the database scripts and their README
#   host     vorka-estornos-host     vorka-host and its man page
# The library's and vorka-host's debug symbols go to -dbgsym packages of their own.
include_guard(GLOBAL)
include(CMakePackageConfigHelpers)

set(VORKA_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VorkaEstornos)
set(VORKA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vorka-estornos)

# The library and its header. Only the library is exported: what it links stays inside it.
install(TARGETS vorka_estornos EXPORT VorkaEstornosTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(FILES ${VORKA_SOURCE_ROOT}/include/vorka_estornos.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

# find_package(VorkaEstornos 0.1) gives Vorka::Estornos; the files find their prefix from where
# they lie, so an unpacked package works wherever it is.
install(EXPORT VorkaEstornosTargets NAMESPACE Vorka:: DESTINATION ${VORKA_CMAKE_PACKAGE_DIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VorkaEstornosConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/VorkaEstornosConfig.cmake INSTALL_DESTINATION ${VORKA_CMAKE_PACKAGE_DIR})
# The soname changes only with the major version: an installed 0.x answers a request for 0.N, N ≤ x.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/VorkaEstornosConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/VorkaEstornosConfig.cmake
  ${CMAKE_BINARY_DIR}/package/VorkaEstornosConfigVersion.cmake
  DESTINATION ${VORKA_CMAKE_PACKAGE_DIR} COMPONENT dev)

# The pkg-config file names absolute folders, so it is written when installing, under the prefix
# of that install (cpack's /usr, `cmake --install --prefix P`'s P).
# (A folder per destination: cpack and an install may run side by side.)
install(CODE "
  set(VORKA_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(VORKA_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(VORKA_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(VORKA_PC_VERSION \"${PROJECT_VERSION}\")
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(pc_file \"${CMAKE_BINARY_DIR}/package/pc-\${destination}/vorka-estornos.pc\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/vorka-estornos.pc.in\" \"\${pc_file}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\" TYPE FILE
       FILES \"\${pc_file}\")
" COMPONENT dev)
install(FILES ${VORKA_SOURCE_ROOT}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT dev)

# The database scripts keep their folders: install.sql and its steps include the rest by path.
install(DIRECTORY ${VORKA_SOURCE_ROOT}/db/ DESTINATION ${VORKA_DATA_DIR}/db COMPONENT db)

# vorka-host and its man page, made from its --help.
install(TARGETS vorka-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT host)
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_page ${CMAKE_BINARY_DIR}/man/vorka-host.1)
  add_custom_command(OUTPUT ${man_page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    # (Qt's warning of a missing runtime folder is no part of the build's output.)
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=default.warning=false
      ${HELP2MAN} --no-info --version-string=${PROJECT_VERSION}
      "--name=load the VORKA report library the way the ERP does" --section=1 --output=${man_page}
      $<TARGET_FILE:vorka-host>
    COMMAND gzip -9nf ${man_page}
    DEPENDS vorka-host
    COMMENT "Writing the man page of vorka-host"
    VERBATIM)
  add_custom_target(vorka-host-man ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT host)
else()
  message(WARNING "help2man not found (tools/packages.txt): vorka-host is installed without its man page")
endif()

# The Debian packages.
set(CPACK_PACKAGE_NAME vorka-estornos)
set(CPACK_PACKAGE_VENDOR VORKA)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VORKA report plug-in library: Relatório de Estornos")
set(CPACK_PACKAGE_CONTACT "VORKA <erp@vorka.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL runtime dev db host)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# A shlibs file for the library's package, so that packages built against it depend on it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libvorka-estornos${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_DEBUGINFO_PACKAGE ON)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "The report library an ERP host loads (dlopen, or linked) and hands its PostgreSQL connection to.")
# What the library loads without linking it: the lines of tools/packages-runtime.txt below its
# "loaded, not linked" line. The linked libraries come from dpkg-shlibdeps.
file(STRINGS ${VORKA_SOURCE_ROOT}/tools/packages-runtime.txt runtime_lines)
set(loaded_packages)
set(in_loaded OFF)
foreach(line IN LISTS runtime_lines)
  if(line MATCHES "^# loaded, not linked")
    set(in_loaded ON)
  elseif(in_loaded AND line MATCHES "^[a-z0-9][a-z0-9.+-]+$")
    list(APPEND loaded_packages ${line})
  endif()
endforeach()
if(NOT loaded_packages)
  message(FATAL_ERROR "tools/packages-runtime.txt names no package below its \"# loaded, not linked\" line")
endif()
list(JOIN loaded_packages ", " CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libvorka-estornos-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "The C header of the report library, its CMake package (Vorka::Estornos) and pkg-config file (vorka-estornos).")

set(CPACK_DEBIAN_DB_PACKAGE_NAME vorka-estornos-db)
set(CPACK_DEBIAN_DB_PACKAGE_SECTION database)
set(CPACK_DEBIAN_DB_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DB_PACKAGE_RECOMMENDS postgresql-client)
set(CPACK_COMPONENT_DB_DESCRIPTION
  "The SQL scripts of the database objects the report library needs, and demonstration data (psql).")

set(CPACK_DEBIAN_HOST_PACKAGE_NAME vorka-estornos-host)
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_HOST_DEBUGINFO_PACKAGE ON)
set(CPACK_COMPONENT_HOST_DEPENDS runtime)
set(CPACK_COMPONENT_HOST_DESCRIPTION
  "vorka-host, a stand-in for the ERP's main program: loads the report library and runs its exports.")

include(CPack)
