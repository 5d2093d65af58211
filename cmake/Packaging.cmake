# The release package of the Win32 deliverables, for users of the plug-ins
# in the host: a ZIP named after the project version (the one place it is
# set is project() in the top-level CMakeLists.txt) holding
#
#   Quillon.dll, Varnex.dll   stripped (their debug files stay in the build,
#                             bin/NAME.dll.debug; see cmake/Plugins.cmake)
#   README.md                 the user's guide, docs/guide.md
#   CHANGELOG.md, LICENSE
#   examples/                 the example programs, each stating what it
#                             prints in ' expect: comments (and any
#                             NAME.expected of a whole output)
#   SHA256SUMS.txt            the SHA-256 of every other file, as sha256sum
#                             writes it
#
# Each DLL carries a Windows version resource made from the same version.
#
#   cmake --install build/win32 --component release --prefix DIR
#   cpack --config build/win32/CPackConfig.cmake      the ZIP (scripts/package.sh)

if(NOT WIN32)
  return()
endif()

set(PLUGINS_PACKAGE_NAME Quillon-Varnex)
set(PLUGINS_PACKAGE_FILE ${PLUGINS_PACKAGE_NAME}-${PROJECT_VERSION}-win32)
set(PLUGINS_CHECKSUMS SHA256SUMS.txt)
# The examples go by glob: programs and expected outputs come and go.
file(GLOB PLUGINS_PACKAGE_EXAMPLES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/examples/*.bas ${PROJECT_SOURCE_DIR}/examples/*.expected)

function(plugin_version_resource name description)
  set(PLUGIN_NAME ${name})
  set(PLUGIN_DESCRIPTION ${description})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/plugin.rc.in
                 ${CMAKE_BINARY_DIR}/${name}.rc @ONLY)
  target_sources(${name} PRIVATE ${CMAKE_BINARY_DIR}/${name}.rc)
endfunction()

plugin_version_resource(Quillon "Quillon: the exact rational class Fraction")
plugin_version_resource(Varnex "Varnex: MD5 message digests")

# Only these files ship; nothing else in the build installs anything into
# this component. The checksums come last, over the files installed before
# them (and nothing else that the folder may hold).
install(TARGETS Quillon Varnex LIBRARY DESTINATION . COMPONENT release)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION . RENAME README.md
        COMPONENT release)
install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION . COMPONENT release)
install(FILES ${PLUGINS_PACKAGE_EXAMPLES} DESTINATION examples COMPONENT release)
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(files \"\")
  # The manifest names files under the prefix, without DESTDIR.
  foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    file(RELATIVE_PATH file \"\${CMAKE_INSTALL_PREFIX}\" \"\${installed}\")
    list(APPEND files \"\${file}\")
  endforeach()
  list(REMOVE_ITEM files ${PLUGINS_CHECKSUMS})
  list(SORT files)
  set(sums \"\")
  foreach(file IN LISTS files)
    file(SHA256 \"\${root}/\${file}\" hash)
    string(APPEND sums \"\${hash}  \${file}\\n\")
  endforeach()
  file(WRITE \"\${root}/${PLUGINS_CHECKSUMS}\" \"\${sums}\")
  message(STATUS \"Checksums: \${root}/${PLUGINS_CHECKSUMS}\")
" COMPONENT release)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PLUGINS_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "the Quillon and Varnex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Quillon (Fraction) and Varnex (MD5): 32-bit Windows plug-in DLLs")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${PLUGINS_PACKAGE_FILE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# One archive of the release component alone, with the files under one
# top folder named like the archive.
set(CPACK_COMPONENTS_ALL release)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_ARCHIVE_FILE_NAME ${PLUGINS_PACKAGE_FILE})
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# The package test makes the ZIP afresh in a folder of its own and checks
# all of it (see tests/package/CheckPackage.cmake), then runs the host-level tests
# and the examples under Wine on the DLLs as unpacked from it, each example
# checked against what it states it prints.
if(PLUGINS_TESTS)
  add_test(NAME release_package
           COMMAND ${CMAKE_COMMAND}
                   -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/package-test
                   -DPACKAGE_FILE=${PLUGINS_PACKAGE_FILE}
                   -DCHECKSUMS=${PLUGINS_CHECKSUMS}
                   -DQUILLON=$<TARGET_FILE:Quillon>
                   -DVARNEX=$<TARGET_FILE:Varnex>
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DRC=${CMAKE_RC_COMPILER}
                   -DOBJDUMP=${CMAKE_OBJDUMP}
                   -DVERSION=${PROJECT_VERSION}
                   -DWINE_RUN=${CMAKE_BINARY_DIR}/wine-run.sh
                   -DPLUGIN_TESTS=$<TARGET_FILE:plugin_tests>
                   -DRUNNER=$<TARGET_FILE:runner>
                   -P ${PROJECT_SOURCE_DIR}/tests/package/CheckPackage.cmake)
  set_tests_properties(release_package PROPERTIES FIXTURES_REQUIRED wine)
endif()
