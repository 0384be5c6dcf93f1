# Takes a screenshot of a window fixture (FIXTURE, checked as CASE) in a real window under Xvfb and checks its
# pixels. Skipped (exit 77) where no X server can be started.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("skipped: xvfb-run is not installed")
  cmake_language(EXIT 77)
endif()
# The system's window and graphics libraries keep allocations to the end of the process
# (some from drivers that are unloaded by then); the window run is not where the game's
# own leaks are looked for, so leak checks are off here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{ALSOFT_DRIVERS} "null")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# With SCRIPTED the picture is taken by an automation script run in the window (fixed
# frames, then the screenshot command), else by --screenshot.
if(SCRIPTED)
  file(WRITE ${WORK}/shot.script "frames 30\nscreenshot ${WORK}/shot.png\nframes 1\n")
  set(how --script ${WORK}/shot.script)
else()
  set(how --screenshot ${WORK}/shot.png --at 0.5)
endif()
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${COMMANDO} --content ${FIXTURE} --data-dir ${WORK}/data
          --window 1280x720 ${how}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(rc EQUAL 3 OR err MATCHES "no display|cannot open a window|Cannot open display|xvfb-run: error")
  message("skipped: no X server could be started here\n${err}")
  cmake_language(EXIT 77)
endif()
if(SCRIPTED AND NOT out MATCHES "saved ${WORK}/shot.png")
  message(FATAL_ERROR "the script's screenshot command did not say it saved the picture\n${out}\n${err}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot run failed (exit ${rc})\n${out}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/shot.png ${CASE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot is wrong:\n${err}")
endif()
message("${out}")
