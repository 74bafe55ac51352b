# Writes the playthrough script anew with levelc --play from the built levels and fails
# when it differs from the committed one.
get_filename_component(name ${SCRIPT} NAME)
set(fresh ${MEDIA}/../fresh-${name})
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${LEVELC} --play ${fresh} ${args}
                WORKING_DIRECTORY ${MEDIA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "levelc --play failed for ${name}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${fresh} ${SCRIPT} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${name} no longer matches its level; make it anew in ${MEDIA} with\n"
                      "  levelc --play ${SCRIPT} ${ARGS}")
endif()
