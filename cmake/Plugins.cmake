# The two deliverables. Each compiles its own copy of the host interface with
# the interface version it declares. The OBJECT libraries also serve the unit
# tests, benchmarks and fuzz targets.

# The Win32 DLLs optimise across their files in release builds, so that
# each handler gets its core inlined: on the 32-bit target a call passes its
# arguments on the stack, about a nanosecond of a 7 ns sum. Programs that
# time the cores link them the same way. Native builds pass arguments in
# registers; there it made one timing faster and another slower, no more
# than code placement alone does.
set(PLUGINS_IPO OFF)
if(WIN32)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT PLUGINS_IPO LANGUAGES CXX)
endif()

function(plugin_objects name version)
  add_library(${name} OBJECT ${ARGN} ${PROJECT_SOURCE_DIR}/host/host_interface.cpp)
  target_compile_definitions(${name} PUBLIC HOST_INTERFACE_VERSION=${version})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    INTERPROCEDURAL_OPTIMIZATION_RELEASE ${PLUGINS_IPO})
  if(WIN32)
    # Line tables for the separate debug files of the DLLs (below); -g
    # leaves the code as it is.
    target_compile_options(${name} PRIVATE -g)
  endif()
  plugins_warnings(${name})
endfunction()

function(plugin_module name objects)
  add_library(${name} MODULE $<TARGET_OBJECTS:${objects}>)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    INTERPROCEDURAL_OPTIMIZATION_RELEASE ${PLUGINS_IPO})
  if(WIN32)
    # Only REALPluginMain, marked dllexport, is exported. -g again at the
    # link: code generated there, across files, keeps its line tables.
    target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols -g)
    # What ships carries no symbols or debug sections. They go to
    # NAME.dll.debug beside the DLL, which names that file in its
    # .gnu_debuglink, so that a crash address can still be read:
    #   i686-w64-mingw32-addr2line -f -e bin/NAME.dll.debug ADDRESS
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${name}.dll ${name}.dll.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${name}.dll.debug
              ${name}.dll
      WORKING_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}
      BYPRODUCTS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${name}.dll.debug
      VERBATIM)
  elseif(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    # Sanitizer runtimes come from the loading program, so only plain
    # builds can insist that a module resolves every symbol itself.
    target_link_options(${name} PRIVATE -Wl,-z,defs)
  endif()
endfunction()

plugin_objects(quillon_objects 5
  ${PROJECT_SOURCE_DIR}/fraction/value.cpp
  ${PROJECT_SOURCE_DIR}/fraction/arithmetic.cpp
  ${PROJECT_SOURCE_DIR}/fraction/text.cpp
  ${PROJECT_SOURCE_DIR}/fraction/plugin.cpp)
if(NOT WIN32)
  target_link_libraries(quillon_objects PUBLIC m)
endif()
plugin_module(Quillon quillon_objects)

plugin_objects(varnex_objects 8
  ${PROJECT_SOURCE_DIR}/md5/engine.cpp
  ${PROJECT_SOURCE_DIR}/md5/plugin.cpp)
plugin_module(Varnex varnex_objects)
