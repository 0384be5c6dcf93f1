# Runs one automation script on a fresh data directory. A script named X.fail.script
# must make the run exit non-zero. When X.after exists, it runs next, as a second
# launch of the game on the same data directory.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${SCRIPT} NAME)
string(REGEX REPLACE "\\.script$" ".after" AFTER ${SCRIPT})

function(run_one script expect_failure)
  # A "# content: DIR" line runs the script on a fixture content folder (DIR relative
  # to the script's folder) instead of the game's own content.
  set(content_args "")
  file(STRINGS ${script} content_line REGEX "^# content: " LIMIT_COUNT 1)
  if(content_line)
    string(REGEX REPLACE "^# content: " "" content_dir "${content_line}")
    get_filename_component(script_dir ${script} DIRECTORY)
    set(content_args --content ${script_dir}/${content_dir})
  endif()
  # An "# args: ..." line adds options to the command line (before the script).
  set(extra_args "")
  file(STRINGS ${script} args_line REGEX "^# args: " LIMIT_COUNT 1)
  if(args_line)
    string(REGEX REPLACE "^# args: " "" args_text "${args_line}")
    separate_arguments(extra_args UNIX_COMMAND "${args_text}")
  endif()
  execute_process(
    COMMAND ${COMMANDO} --headless --data-dir ${WORK}/data --seed 1 --max-frames 100000 ${content_args} ${extra_args}
            --script ${script}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  get_filename_component(shown ${script} NAME)
  if(expect_failure)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${shown} should have failed but passed\n${out}\n${err}")
    endif()
    # A "# error: TEXT" line in the script names what the run must say.
    file(STRINGS ${script} wanted REGEX "^# error: ")
    foreach(line ${wanted})
      string(REGEX REPLACE "^# error: " "" text "${line}")
      string(FIND "${err}" "${text}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${shown} failed, but without saying \"${text}\":\n${err}")
      endif()
    endforeach()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "${shown} failed (exit ${rc})\n${out}\n${err}")
  endif()
  # An "# output: TEXT" line names what the run must print on its standard output.
  file(STRINGS ${script} said REGEX "^# output: ")
  foreach(line ${said})
    string(REGEX REPLACE "^# output: " "" text "${line}")
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${shown} did not print \"${text}\":\n${out}")
    endif()
  endforeach()
endfunction()

if(name MATCHES "\\.fail\\.script$")
  run_one(${SCRIPT} TRUE)
else()
  run_one(${SCRIPT} FALSE)
endif()
if(EXISTS ${AFTER})
  run_one(${AFTER} FALSE)
endif()
