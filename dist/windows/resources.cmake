# Windows programs carry their icon (the game's own, drawn by mkmedia), a manifest and
# their version information as resources, from program.rc.in and brumbix.manifest.in.
enable_language(RC)

# brumbix_windows_resources(TARGET NAME DESCRIPTION [SCRIPT]): NAME is the program's
# internal name (Game), DESCRIPTION what Explorer shows for it. SCRIPT, a resource script
# of the program's own (a dialog template), is included: the linker keeps the resources
# of one script only.
function(brumbix_windows_resources target name description)
  set(BRUMBIX_RC_INCLUDE "")
  set(own_script "")
  if(ARGC GREATER 3)
    set(own_script ${ARGV3})
    set(BRUMBIX_RC_INCLUDE "#include \"${own_script}\"")
  endif()
  set(BRUMBIX_RC_NAME ${name})
  set(BRUMBIX_RC_FILE ${name}.exe)
  set(BRUMBIX_RC_DESCRIPTION ${description})
  # tools/mkmedia draws it there (BRUMBIX_ICON_DIR), after this folder is read.
  set(BRUMBIX_RC_ICON ${CMAKE_BINARY_DIR}/icons/brumbix.ico)
  set(BRUMBIX_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
  set(here ${CMAKE_SOURCE_DIR}/dist/windows)
  configure_file(${here}/brumbix.manifest.in ${BRUMBIX_RC_MANIFEST} @ONLY)
  configure_file(${here}/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}.rc PROPERTIES
    OBJECT_DEPENDS "${BRUMBIX_RC_ICON};${BRUMBIX_RC_MANIFEST};${own_script}")
  # The icon file is drawn by the icons target.
  add_dependencies(${target} icons)
endfunction()
