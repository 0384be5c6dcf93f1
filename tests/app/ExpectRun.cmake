# Runs the headless game with ARGS (a list) on a fresh data directory. The run must exit
# with STATUS and say ERROR on its standard error; NOT_SAVED names a key that must not
# be in the store afterwards (values refused on the command line save nothing).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(wrap "")
if(DEFINED FILE_BLOCKS)
  # A full disk: files may not grow past FILE_BLOCKS blocks of 512 bytes (the signal the
  # limit raises is ignored, so writes fail as on a full disk).
  # (Lines, not semicolons: a semicolon would split the command into a CMake list.)
  set(wrap sh -c "trap '' XFSZ\nulimit -f ${FILE_BLOCKS}\nexec \"$0\" \"$@\"")
endif()
execute_process(
  COMMAND ${wrap} ${COMMANDO} --headless --data-dir ${WORK}/data ${ARGS}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL STATUS)
  message(FATAL_ERROR "commando ${ARGS} exited ${rc}, not ${STATUS}\n${out}\n${err}")
endif()
string(FIND "${err}" "${ERROR}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "commando ${ARGS} did not say \"${ERROR}\":\n${err}")
endif()
if(DEFINED NOT_SAVED AND EXISTS ${WORK}/data/prefs.sqlite3)
  execute_process(
    COMMAND sqlite3 ${WORK}/data/prefs.sqlite3 "select count(*) from prefs where key = '${NOT_SAVED}'"
    OUTPUT_VARIABLE saved OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT saved STREQUAL "0")
    message(FATAL_ERROR "commando ${ARGS} saved ${NOT_SAVED} though it refused the command line")
  endif()
endif()
