# Runs one automation script on a fresh data directory.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${SCRIPT} NAME)
execute_process(
  COMMAND ${COMMANDO} --headless --data-dir ${WORK}/data --seed 1 --max-frames 100000 --script ${SCRIPT}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(name MATCHES "\\.fail\\.script$")
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name} should have failed but passed\n${out}\n${err}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "${name} failed (exit ${rc})\n${out}\n${err}")
endif()
