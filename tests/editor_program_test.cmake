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

# Where the documents are, as each build installs them: Windows has no manual pages, and its
# README is README.txt beside the program.
run_editor(--help)
if(NATIVE)
  if(NOT out MATCHES "man vellmark-area-editor" OR NOT out MATCHES "README")
    string(APPEND failures "\n  --help natively names no manual page and README: '${out}'")
  endif()
elseif(out MATCHES "man " OR NOT out MATCHES "README\\.txt in the program's folder")
  string(APPEND failures "\n  --help on Windows: '${out}'")
endif()

run_editor(--version)
if(NOT code EQUAL 0 OR NOT out MATCHES "^vellmark-area-editor [0-9]+\\.[0-9]+\\.[0-9]+\r?\n$")
  string(APPEND failures "\n  --version: exit ${code}, output '${out}', errors '${err}'")
endif()

if(NATIVE)
  run_editor()
  if(NOT code EQUAL 1 OR NOT err MATCHES "the window cannot be opened")
    string(APPEND failures "\n  no display: exit ${code}, errors '${err}'")
  endif()
  # Without a runtime folder, nothing but the reason is printed: no graphics library's own line.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                          --unset=XDG_RUNTIME_DIR ${PROGRAM}
                  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code EQUAL 1 OR err MATCHES "XDG_RUNTIME_DIR")
    string(APPEND failures "\n  no runtime folder: exit ${code}, errors '${err}'")
  endif()
  # Refused arguments: a message box (none to see here) and a line on standard error, exit 1.
  run_editor(no-such-folder-here)
  if(NOT code EQUAL 1 OR NOT err MATCHES "vellmark-area-editor: the folder 'no-such-folder-here' cannot be opened")
    string(APPEND failures "\n  a missing folder: exit ${code}, errors '${err}'")
  endif()
  run_editor(--bogus)
  if(NOT code EQUAL 1 OR NOT err MATCHES "vellmark-area-editor: unknown option '--bogus'" OR NOT err MATCHES "Usage: ")
    string(APPEND failures "\n  an unknown option: exit ${code}, errors '${err}'")
  endif()
  run_editor(one two)
  if(NOT code EQUAL 1 OR NOT err MATCHES "more than one argument")
    string(APPEND failures "\n  two arguments: exit ${code}, errors '${err}'")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "editor program:${failures}")
endif()
