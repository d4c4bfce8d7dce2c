# Build helpers shared by the host, the plug-ins and the tests.

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt, in name order.
function(vaj_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT dirs)
  foreach(dir ${dirs})
    if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Compiles Qt Linguist sources to .qm catalogues and embeds them under ":/<prefix>/".
#   vaj_add_translations(<target> PREFIX <resource folder> TS <file.ts>...)
function(vaj_add_translations target)
  cmake_parse_arguments(ARG "" "PREFIX" "TS" ${ARGN})
  set_source_files_properties(${ARG_TS} PROPERTIES OUTPUT_LOCATION "${CMAKE_CURRENT_BINARY_DIR}/qm_${target}")
  # Catalogues are keyed by message id (qtTrId), so lrelease must key by id too.
  qt5_add_translation(qm_files ${ARG_TS} OPTIONS -idbased)
  set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${target}_translations.qrc")
  set(content "<RCC><qresource prefix=\"/${ARG_PREFIX}\">\n")
  foreach(qm ${qm_files})
    get_filename_component(qm_name "${qm}" NAME)
    string(APPEND content "<file alias=\"${qm_name}\">${qm}</file>\n")
  endforeach()
  string(APPEND content "</qresource></RCC>\n")
  file(WRITE "${qrc}.in" "${content}")
  configure_file("${qrc}.in" "${qrc}" COPYONLY)
  target_sources(${target} PRIVATE ${qm_files} "${qrc}")
endfunction()

# A plug-in: <out>/plugins/<name>/<name>.so, finding libraries beside it through RUNPATH.
#   vaj_add_plugin(<name> SOURCES ... [LIBS ...] [TS ...])
function(vaj_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;TS" ${ARGN})
  set(target "plugin_${name}")
  string(REPLACE "." "_" target "${target}")
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${name}"
    LIBRARY_OUTPUT_DIRECTORY "${VAJ_OUTPUT_DIR}/plugins/${name}"
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE vaj_api ${ARG_LIBS})
  if(ARG_TS)
    vaj_add_translations(${target} PREFIX "${name}" TS ${ARG_TS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VAJ_PLUGINS "${name}|${target}")
  set(VAJ_LAST_PLUGIN_TARGET ${target} PARENT_SCOPE)
endfunction()

# A QtTest program run by CTest, offscreen so widget tests need no display.
#   vaj_add_test(<name> SOURCES ... [LIBS ...] [DEPENDS targets...])
function(vaj_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE vaj_api Qt5::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    VAJ_OUTPUT_DIR="${VAJ_OUTPUT_DIR}"
    VAJ_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VAJ_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # Each test gets its own home, so settings, data and the single-instance socket never collide
  # between tests that CTest runs in parallel.
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  # Qt and our single-instance layer insist on a private runtime folder.
  file(MAKE_DIRECTORY "${home}/run")
  file(CHMOD "${home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_DATA_HOME=${home}/.local/share;XDG_CONFIG_HOME=${home}/.config;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/run")
  if(VAJ_SANITIZE)
    # Instrumented code runs several times slower; a limit a test sets for itself later takes its place.
    set_tests_properties(${name} PROPERTIES TIMEOUT 1200)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1190000")
  endif()
  if(VAJ_SANITIZE STREQUAL "thread")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/tsan.supp:history_size=7")
  elseif(VAJ_SANITIZE STREQUAL "address")
    # A test's own list, appended later, takes its place.
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp:fast_unwind_on_malloc=0")
  endif()
endfunction()

# Tests that start the real program: under ThreadSanitizer the program they start inherits the
# base suppressions together with the program's own hand-overs through Qt's event queue.
#   vaj_add_program_test_suppressions(<test>...)
function(vaj_add_program_test_suppressions)
  if(NOT VAJ_SANITIZE STREQUAL "thread")
    return()
  endif()
  set(supp "${CMAKE_BINARY_DIR}/tsan-program.supp")
  file(READ "${CMAKE_SOURCE_DIR}/tests/support/tsan.supp" base)
  file(READ "${CMAKE_SOURCE_DIR}/tests/support/tsan-program.supp" program)
  file(WRITE "${supp}" "${base}${program}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/support/tsan.supp" "${CMAKE_SOURCE_DIR}/tests/support/tsan-program.supp")
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "TSAN_OPTIONS=suppressions=${supp}:history_size=7")
endfunction()

# A rule that makes the licence text <output> (Markdown, for the about page) from the Debian
# copyright file of a library's package, at build time.
#   vaj_add_license_text(<output> LIBRARY <name> PACKAGE <package> COPYRIGHT <file>)
function(vaj_add_license_text output)
  cmake_parse_arguments(ARG "" "LIBRARY;PACKAGE;COPYRIGHT" "" ${ARGN})
  set(script "${CMAKE_SOURCE_DIR}/tools/licenses/makelicense.cmake")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DLIBRARY=${ARG_LIBRARY}" "-DPACKAGE=${ARG_PACKAGE}" "-DINPUT=${ARG_COPYRIGHT}"
      "-DOUTPUT=${output}" -P "${script}"
    DEPENDS "${ARG_COPYRIGHT}" "${script}"
    COMMENT "Licence text of ${ARG_LIBRARY}"
    VERBATIM)
endfunction()
