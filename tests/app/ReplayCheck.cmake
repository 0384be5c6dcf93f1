cmake_policy(SET CMP0054 NEW)
# Recordings of runs (--record, --replay), run by the headless game on a fresh data
# directory. MODE says which check:
#   WIN        RECORDING replays to its end as recorded, and the mission is won
#   ROUNDTRIP  SCRIPT run with --record, then replayed: the same checksums at every frame
#   CONTENT    the same, replayed on a copy of the content with one enemy moved: the
#              replay names the frame and the object, and says the content changed
#   DAMAGED    a recording cut short, one that is not a recording, and a damaged gzip
#              are refused with exit status 2 and a message saying which
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expect_status out_var)
  execute_process(
    COMMAND ${COMMANDO} --headless --data-dir ${WORK}/data ${ARGN}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_status)
    message(FATAL_ERROR "commando ${ARGN} exited ${rc}, not ${expect_status}\n${out}\n${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the run did not say \"${what}\":\n${text}")
  endif()
endfunction()

if(MODE STREQUAL "WIN")
  run(0 out --replay ${RECORDING})
  expect("${out}" "frames played as recorded; the mission was won (recorded: won)")
elseif(MODE STREQUAL "ROUNDTRIP" OR MODE STREQUAL "CONTENT")
  run(0 out --seed 1 --script ${SCRIPT} --record ${WORK}/run.rec)
  expect("${out}" "frames to ${WORK}/run.rec")
  if(MODE STREQUAL "ROUNDTRIP")
    run(0 out --replay ${WORK}/run.rec)
    expect("${out}" "frames played as recorded")
  else()
    file(COPY ${GAME_CONTENT} DESTINATION ${WORK})
    get_filename_component(name ${GAME_CONTENT} NAME)
    set(level ${WORK}/${name}/templates/levels/level2.json)
    file(READ ${level} text)
    string(REPLACE "\"position\": [-25, 0, -25], \"rotation\": [0, 220, 0]"
                   "\"position\": [-24, 0, -25], \"rotation\": [0, 220, 0]" moved "${text}")
    if(moved STREQUAL text)
      message(FATAL_ERROR "base 2's first enemy is no longer where this test moves it from")
    endif()
    file(WRITE ${level} "${moved}")
    run(1 out --replay ${WORK}/run.rec --content ${WORK}/${name})
    expect("${out}" "replay: diverged at frame 1 ")
    expect("${out}" "the first object whose state differs, at frame 30: /Level2/Enemies/Enemy (1) (now at (-24.000")
    expect("${out}" ", this is content ")
    expect("${out}" "the content changed since the recording was made")
  endif()
elseif(MODE STREQUAL "DAMAGED")
  file(WRITE ${WORK}/short.rec "commando-recording 1\nseed 0\nscene 0\nbegin\n1 = 0badf00d\n2 kd \"c\"\n")
  run(2 out --replay ${WORK}/short.rec)
  expect("${out}" "short.rec: line 6: the recording ends after frame 1 without its end line (it was cut short)")
  file(WRITE ${WORK}/notes.rec "a bug report, not a recording\n")
  run(2 out --replay ${WORK}/notes.rec)
  expect("${out}" "notes.rec: not a recording of this game")
  file(WRITE ${WORK}/bad.rec "commando-recording 1\nbegin\n1 kd \"c\n")
  run(2 out --replay ${WORK}/bad.rec)
  expect("${out}" "bad.rec: line 3: a quoted word is not closed")
  # A gzip stream cut in its middle.
  run(0 out --max-frames 40 --record ${WORK}/whole.rec)
  execute_process(COMMAND sh -c "head -c $(($(stat -c %s whole.rec) / 2)) whole.rec > cut.rec"
                  WORKING_DIRECTORY ${WORK})
  run(2 out --replay ${WORK}/cut.rec)
  expect("${out}" "cut.rec is damaged: ")
  run(2 out --replay ${WORK})
  expect("${out}" "is a folder, not a recording")
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
