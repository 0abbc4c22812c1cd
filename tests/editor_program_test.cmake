# The editor program as a user starts it from a console: --help, /? and --version answer on the
# standard output and end with 0 before any window; natively, with no display to open a window
# on, the program ends with 1 and says why. Display variables are unset, so a program that tried
# to open its window would fail (natively) or run on (under Wine), and the test catches both.
# cmake -DPROGRAM=... [-DEMULATOR=...] [-DNATIVE=ON] -P editor_program_test.cmake
set(failures "")
function(run_editor)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=SDL_VIDEODRIVER ${EMULATOR} ${PROGRAM} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  set(code "${code}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect what condition)
  if(NOT ${condition})
    set(failures "${failures}\n  ${what}" PARENT_SCOPE)
  endif()
endfunction()

foreach(argument --help /?)
  run_editor(${argument})
  string(FIND "${out}" "Usage: vellmark-area-editor [FOLDER | Mnn.map]" at)
  if(NOT code EQUAL 0 OR at LESS 0)
    string(APPEND failures "\n  ${argument}: exit ${code}, output '${out}', errors '${err}'")
  endif()
endforeach()

run_editor(--version)
if(NOT code EQUAL 0 OR NOT out MATCHES "^vellmark-area-editor [0-9]+\\.[0-9]+\\.[0-9]+\r?\n$")
  string(APPEND failures "\n  --version: exit ${code}, output '${out}', errors '${err}'")
endif()

if(NATIVE)
  run_editor()
  if(NOT code EQUAL 1 OR NOT err MATCHES "the window cannot be opened")
    string(APPEND failures "\n  no display: exit ${code}, errors '${err}'")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "editor program:${failures}")
endif()
