# The release package of the Win32 deliverables: a ZIP holding the two DLLs,
# the README and the LICENSE, named after the project version (the one place
# it is set is project() in the top-level CMakeLists.txt). Each DLL carries
# a Windows version resource made from the same version.
#
#   cmake --install build/win32 --prefix DIR     the four files into DIR
#   cpack --config build/win32/CPackConfig.cmake the ZIP (scripts/package.sh)

if(NOT WIN32)
  return()
endif()

set(PLUGINS_PACKAGE_NAME Quillon-Varnex)
set(PLUGINS_PACKAGE_FILE ${PLUGINS_PACKAGE_NAME}-${PROJECT_VERSION}-win32)
set(PLUGINS_PACKAGE_FILES Quillon.dll Varnex.dll README.md LICENSE)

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
# this component.
install(TARGETS Quillon Varnex LIBRARY DESTINATION . COMPONENT release)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION . COMPONENT release)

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
# that it holds exactly the four files, the DLLs as built, each with its
# version resource.
if(PLUGINS_TESTS)
  add_test(NAME release_package
           COMMAND ${CMAKE_COMMAND}
                   -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/package-test
                   -DPACKAGE_FILE=${PLUGINS_PACKAGE_FILE}
                   "-DFILES=${PLUGINS_PACKAGE_FILES}"
                   -DQUILLON=$<TARGET_FILE:Quillon>
                   -DVARNEX=$<TARGET_FILE:Varnex>
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DRC=${CMAKE_RC_COMPILER}
                   -DVERSION=${PROJECT_VERSION}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckPackage.cmake)
endif()
