# `cmake --install <build> [--prefix DIR]`: the program with its plug-ins, engine and licence texts
# in <prefix>/lib/vaj (the host finds them beside its executable), a command <prefix>/bin/vaj, the
# desktop entry vaj.desktop and the icon.
set(VAJ_INSTALL_DIR "lib/vaj")

install(TARGETS vaj RUNTIME DESTINATION "${VAJ_INSTALL_DIR}")
set_target_properties(vaj PROPERTIES INSTALL_RPATH "$ORIGIN")
foreach(library vajuiutil vajnotifications vajnetwork vajnetworkapi)
  if(TARGET ${library})
    install(TARGETS ${library} LIBRARY DESTINATION "${VAJ_INSTALL_DIR}")
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

# A plug-in finds the shared libraries two folders up, in the program's folder.
get_property(vaj_plugins GLOBAL PROPERTY VAJ_PLUGINS)
foreach(entry ${vaj_plugins})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 target)
  install(TARGETS ${target} LIBRARY DESTINATION "${VAJ_INSTALL_DIR}/plugins/${name}")
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN:$ORIGIN/../..")
endforeach()
# Data the plug-ins keep beside themselves (such as the provisioned database); the libraries and
# the engine come from their targets above, with their paths for the installed tree.
install(DIRECTORY "${VAJ_OUTPUT_DIR}/plugins/" DESTINATION "${VAJ_INSTALL_DIR}/plugins"
  PATTERN "*.so" EXCLUDE PATTERN "dizez" EXCLUDE PATTERN "dizez-launcher" EXCLUDE)
if(TARGET dizez)
  install(TARGETS dizez RUNTIME DESTINATION "${VAJ_INSTALL_DIR}/plugins/vaj.kelo.processing")
endif()
install(TARGETS dizez-launcher RUNTIME DESTINATION "${VAJ_INSTALL_DIR}/plugins/vaj.kelo.processing")
get_property(vaj_font_dir GLOBAL PROPERTY VAJ_FONT_DIR)
if(vaj_font_dir)
  install(DIRECTORY "${vaj_font_dir}/" DESTINATION "${VAJ_INSTALL_DIR}/fonts")
endif()
get_property(vaj_license_dir GLOBAL PROPERTY VAJ_LICENSE_DIR)
if(vaj_license_dir)
  install(DIRECTORY "${vaj_license_dir}/" DESTINATION "${VAJ_INSTALL_DIR}/licenses" FILES_MATCHING PATTERN "*.LICENSE")
endif()

# The command: a relative link, so the installed tree can move as a whole.
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK \"../${VAJ_INSTALL_DIR}/vaj\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vaj\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vaj\")")

set(vaj_desktop_dir "${CMAKE_SOURCE_DIR}/vaj/app/desktop")
install(FILES "${vaj_desktop_dir}/vaj.desktop" DESTINATION share/applications)
install(FILES "${vaj_desktop_dir}/vaj.svg" DESTINATION share/icons/hicolor/scalable/apps)
install(FILES "${vaj_desktop_dir}/vaj-256.png" DESTINATION share/icons/hicolor/256x256/apps RENAME vaj.png)
install(FILES "${vaj_desktop_dir}/vaj-48.png" DESTINATION share/icons/hicolor/48x48/apps RENAME vaj.png)

# What `scripts/run` builds: the program, its plug-ins, the engine and the licence texts, without
# the tests and benchmarks.
add_custom_target(program)
add_dependencies(program vaj)
foreach(entry ${vaj_plugins})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 1 target)
  add_dependencies(program ${target})
endforeach()
foreach(extra dizez licenses fonts)
  if(TARGET ${extra})
    add_dependencies(program ${extra})
  endif()
endforeach()
