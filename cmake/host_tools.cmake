# A cross build runs the host build's own tools (mkmedia, levelc) for what it makes
# at build time: the same media and levels on every system, and no program of the
# target system to run on the host.
set(BRUMBIX_HOST_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
  "The Linux build whose mkmedia and levelc make the media")

# A program of the host build (BRUMBIX_HOST_BUILD) that a cross build runs as it is, by
# the target name the host build gives it.
function(brumbix_host_tool name path)
  set(program ${BRUMBIX_HOST_BUILD}/${path})
  if(NOT EXISTS ${program})
    message(FATAL_ERROR "${program} is missing: build ${name} in ${BRUMBIX_HOST_BUILD} "
      "first (make windows does)")
  endif()
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${program})
endfunction()
