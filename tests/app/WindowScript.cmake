# Runs SCRIPT in a real window under Xvfb with ARGS (a list) on a fresh data directory;
# the run must exit with 0 and say SAYS on its standard error. Skipped (exit 77) where no
# X server can be started.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("skipped: xvfb-run is not installed")
  cmake_language(EXIT 77)
endif()
# As for the screenshots: the window's system libraries keep allocations to the end.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{ALSOFT_DRIVERS} "null")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${COMMANDO} --data-dir ${WORK}/data --window 1280x720 ${ARGS}
          --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 150)
if(rc EQUAL 3 OR err MATCHES "no display|cannot open a window|Cannot open display|xvfb-run: error")
  message("skipped: no X server could be started here\n${err}")
  cmake_language(EXIT 77)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window script failed (exit ${rc})\n${out}\n${err}")
endif()
string(FIND "${err}" "${SAYS}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the window run did not say \"${SAYS}\":\n${err}")
endif()
